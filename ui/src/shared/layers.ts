import { useLayoutEffect, useRef, useState, type RefObject } from 'react';

// Dialogs, menus and drop-downs open above the page as a stack of layers. One key handler serves them all, so
// Escape closes the topmost layer alone (a confirmation opened from a dialog closes without the dialog), and Tab
// stays inside a modal layer.

interface Layer {
  element: HTMLElement;
  dismiss: () => void;
  modal: boolean;
  /** The control that had the focus before: the button that opens and closes a menu closes it itself. */
  opener: Element | null;
}

const stack: Layer[] = [];

const TABBABLE = [
  'a[href]',
  'button:not([disabled])',
  'input:not([disabled]):not([type=hidden])',
  'select:not([disabled])',
  'textarea:not([disabled])',
  'iframe',
  '[tabindex]',
].join(',');

/** The elements Tab reaches inside `container`, in document order. */
export function tabbables(container: HTMLElement): HTMLElement[] {
  return [...container.querySelectorAll<HTMLElement>(TABBABLE)].filter(
    (element) => element.tabIndex >= 0 && element.getClientRects().length > 0,
  );
}

function onKeyDown(event: KeyboardEvent) {
  const top = stack.at(-1);
  if (!top) return;
  if (event.key === 'Escape') {
    event.preventDefault();
    event.stopPropagation();
    top.dismiss();
  } else if (event.key === 'Tab' && top.modal) {
    keepTabInside(top.element, event);
  }
}

function keepTabInside(element: HTMLElement, event: KeyboardEvent) {
  const reachable = tabbables(element);
  const first = reachable[0];
  const last = reachable.at(-1);
  if (!first || !last) {
    event.preventDefault();
    return;
  }
  const at = document.activeElement;
  if (!element.contains(at)) {
    event.preventDefault();
    first.focus();
  } else if (event.shiftKey && at === first) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && at === last) {
    event.preventDefault();
    first.focus();
  }
}

/** Focus that lands behind a modal layer (a click on the page, a frame's script) is brought back into it. */
function onFocusIn(event: FocusEvent) {
  const top = stack.at(-1);
  if (!top?.modal || !(event.target instanceof Node) || top.element.contains(event.target)) return;
  focusInto(top.element);
}

/** A non-modal layer (a menu, a drop-down) closes when the focus moves on to something outside it. */
function onFocusOut(event: FocusEvent) {
  const top = stack.at(-1);
  if (!top || top.modal || !(event.relatedTarget instanceof Node) || event.relatedTarget === top.opener) return;
  if (top.element.contains(event.target as Node) && !top.element.contains(event.relatedTarget)) top.dismiss();
}

/** The layer's first control takes the focus (a field with autoFocus has taken it already), else the layer. */
function focusInto(element: HTMLElement) {
  (tabbables(element)[0] ?? element).focus();
}

function push(layer: Layer) {
  if (stack.length === 0) {
    window.addEventListener('keydown', onKeyDown, true);
    document.addEventListener('focusin', onFocusIn);
    document.addEventListener('focusout', onFocusOut);
  }
  stack.push(layer);
}

function remove(layer: Layer) {
  const at = stack.indexOf(layer);
  if (at >= 0) stack.splice(at, 1);
  if (stack.length === 0) {
    window.removeEventListener('keydown', onKeyDown, true);
    document.removeEventListener('focusin', onFocusIn);
    document.removeEventListener('focusout', onFocusOut);
  }
}

/**
 * Makes the element a layer while the calling component is mounted: the focus moves into it, Escape calls
 * `onDismiss` while it is the topmost layer, a modal layer keeps Tab inside, and on closing the focus returns to
 * the control that had it, unless the user has put it somewhere else meanwhile.
 */
export function useLayer(ref: RefObject<HTMLElement | null>, onDismiss: () => void, modal: boolean) {
  const dismiss = useRef(onDismiss);
  dismiss.current = onDismiss;
  // Taken while drawing, before a field inside the layer takes the focus with its autoFocus.
  const [focusedBefore] = useState(() => document.activeElement);

  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    // A layer that replaces another in one go (the palette running an action that asks first) returns the focus
    // where the closed one returned it.
    const opener = focusedBefore?.isConnected
      ? focusedBefore
      : element.contains(document.activeElement)
        ? null
        : document.activeElement;
    const layer: Layer = { element, dismiss: () => dismiss.current(), modal, opener };
    push(layer);
    if (!element.contains(document.activeElement)) focusInto(element);
    return () => {
      remove(layer);
      const focus = document.activeElement;
      const focusLeftBehind = !focus || focus === document.body || element.contains(focus);
      if (focusLeftBehind && opener instanceof HTMLElement && opener.isConnected) opener.focus();
    };
  }, [ref, modal, focusedBefore]);
}
