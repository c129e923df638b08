import { useLayoutEffect, useRef, useState, type KeyboardEvent } from 'react';
import { Icon } from '../../shared';

const MIN_HEIGHT = 60;
const MAX_HEIGHT = 200;

interface ChatInputProps {
  configured: boolean;
  busy: boolean;
  /** Returns whether the text was taken; a taken text is cleared from the field. */
  onSend: (text: string) => boolean;
}

/** The question field, growing with its text, and the send button. Enter sends, Shift+Enter breaks the line. */
export function ChatInput({ configured, busy, onSend }: ChatInputProps) {
  const [text, setText] = useState('');
  const field = useRef<HTMLTextAreaElement>(null);

  useLayoutEffect(() => {
    const area = field.current;
    if (!area) return;
    // An empty field has its least height; measuring it would force a layout of the page while it mounts.
    if (!text) {
      area.style.height = `${MIN_HEIGHT}px`;
      return;
    }
    area.style.height = 'auto';
    area.style.height = `${Math.min(MAX_HEIGHT, Math.max(MIN_HEIGHT, area.scrollHeight))}px`;
  }, [text]);

  const send = () => {
    if (onSend(text)) setText('');
  };
  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key !== 'Enter' || event.shiftKey || event.nativeEvent.isComposing) return;
    event.preventDefault();
    send();
  };
  const canSend = configured && !busy && text.trim() !== '';

  return (
    <div className={`chat-input${busy ? ' busy' : ''}`}>
      <textarea
        ref={field}
        rows={1}
        value={text}
        aria-label="Message"
        placeholder={configured ? 'Ask Quenlor Vyre anything...' : 'Configure OpenRouter API key in Settings...'}
        disabled={busy || !configured}
        onChange={(event) => setText(event.target.value)}
        onKeyDown={onKeyDown}
      />
      <button type="button" className="chat-send" aria-label="Send" disabled={!canSend} onClick={send}>
        <Icon name="send" s={15} />
      </button>
    </div>
  );
}
