import type { ReactNode } from 'react';
import { closeTerminal as requestClose } from '../../api';
import {
  Icon,
  moveFocusWithArrows,
  rovingTabIndex,
  TERMINAL_FRAME_REFERRER,
  TERMINAL_FRAME_SANDBOX,
} from '../../shared';
import { CHAT_TAB, useUIStore } from '../../state';
import { shownTab, terminalTabLabel } from './terminalTabRules';
import { useWebTerminalAddress } from './useWebTerminalAddress';
import './TerminalTabs.css';

/**
 * The strip of the chat tab and one tab per open terminal, above their pages. Every page stays loaded while
 * another is shown, so the chat keeps its history and each terminal its connection.
 */
export function TerminalTabs({ chat }: { chat: ReactNode }) {
  const terminals = useUIStore((state) => state.terminals);
  const activeTerminal = useUIStore((state) => state.activeTerminal);
  const setActiveTerminal = useUIStore((state) => state.setActiveTerminal);
  const forgetTerminal = useUIStore((state) => state.closeTerminal);

  const shown = shownTab(terminals, activeTerminal);
  const shownTerminal = shown === CHAT_TAB ? undefined : terminals[shown];

  const close = async (key: string) => {
    try {
      await requestClose(key);
    } catch {
      // The service may already have ended it; the tab goes either way.
    }
    forgetTerminal(key);
  };

  return (
    <>
      <div className="term-strip">
        <div
          className="term-tabs"
          role="tablist"
          aria-label="Chat and terminals"
          onKeyDown={(event) => moveFocusWithArrows(event, '[role=tab]', 'horizontal', true)}
        >
          <div className={`term-tab${shown === CHAT_TAB ? ' shown' : ''}`}>
            <button
              type="button"
              role="tab"
              aria-selected={shown === CHAT_TAB}
              tabIndex={rovingTabIndex(shown === CHAT_TAB)}
              className="term-tab-pick"
              onClick={() => setActiveTerminal(CHAT_TAB)}
            >
              <Icon name="bolt" s={13} className="term-tab-icon" />
              Chat
            </button>
          </div>
          {Object.entries(terminals).map(([key, entry]) => {
            const label = terminalTabLabel(key, entry);
            return (
              <div key={key} className={`term-tab${shown === key ? ' shown' : ''}`}>
                <button
                  type="button"
                  role="tab"
                  aria-selected={shown === key}
                  tabIndex={rovingTabIndex(shown === key)}
                  className="term-tab-pick"
                  onClick={() => setActiveTerminal(key)}
                >
                  <span className="term-tab-dot" aria-hidden="true" />
                  <span className="term-tab-label">{label}</span>
                </button>
                <button
                  type="button"
                  className="term-tab-close"
                  aria-label={`Close ${label}`}
                  onClick={() => void close(key)}
                >
                  <Icon name="x" s={11} />
                </button>
              </div>
            );
          })}
        </div>
        {shownTerminal && <span className="term-port">:{shownTerminal.port}</span>}
      </div>
      <div className={`term-pages${shownTerminal ? ' terminal' : ''}`}>
        <div className="term-page" hidden={shown !== CHAT_TAB}>
          {chat}
        </div>
        {Object.entries(terminals).map(([key, entry]) => (
          <div key={key} className="term-page" hidden={shown !== key}>
            <TerminalFrame name={key} port={entry.port} />
          </div>
        ))}
      </div>
    </>
  );
}

/** One terminal's page; it loads only once the terminal's address is known, so it never loads from a wrong host. */
function TerminalFrame({ name, port }: { name: string; port: number }) {
  const address = useWebTerminalAddress(port);
  if (!address) return null;
  return (
    <iframe
      className="term-frame"
      title={`Terminal: ${name}`}
      src={address}
      sandbox={TERMINAL_FRAME_SANDBOX}
      referrerPolicy={TERMINAL_FRAME_REFERRER}
    />
  );
}
