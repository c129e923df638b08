import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { usePaneStream } from '../../api';
import type { Session } from '../../api/types';
import { isLive } from '../../domains/sessions';
import { TERMINAL_FRAME_REFERRER, TERMINAL_FRAME_SANDBOX } from '../../shared';
import { terminalBoxBody, terminalDots, WEB_TERMINAL_RELOAD_MS } from './terminalBoxRules';
import { useCapturedPane } from './useCapturedPane';
import { useWebTerminalAddress } from './useWebTerminalAddress';
import { useWebTerminalPort } from './useWebTerminalPort';
import './TerminalBox.css';

/** The selected session's terminal: the live web terminal when it has one, else its pane text. */
export function TerminalBox({ session }: { session: Session }) {
  const live = isLive(session.status);
  const port = useWebTerminalPort(session);
  const stream = usePaneStream(live ? session.session_id : null);
  const captured = useCapturedPane(session.session_id, live);
  const body = terminalBoxBody({
    live,
    port,
    streamText: stream.text,
    streamState: stream.state,
    capturedText: captured,
  });
  const dots = terminalDots(live);

  return (
    <div className="cc-terminal-box">
      <div className="cc-terminal-head">
        {dots.map((colour, index) => (
          <span key={index} className="cc-terminal-dot" style={{ background: colour }} />
        ))}
        <span className="cc-terminal-name">
          {session.tmux_session}:{session.tmux_window}
        </span>
        {body.kind === 'web' && <span className="cc-terminal-interactive">interactive</span>}
      </div>
      {body.kind === 'web' ? (
        <WebTerminal port={body.port} />
      ) : (
        <PaneText
          text={body.kind === 'text' ? body.text : ''}
          placeholder={body.kind === 'placeholder' ? body.text : ''}
          follow={live}
        />
      )}
    </div>
  );
}

// Loaded at once and once more a little later, to catch a terminal server that was still starting. A terminal
// page takes the keys as it loads; the second load is not the user's doing, so the keys stay where they were.
function WebTerminal({ port }: { port: number }) {
  const address = useWebTerminalAddress(port);
  const [reloads, setReloads] = useState({ port, count: 0 });
  const frameRef = useRef<HTMLIFrameElement>(null);
  const heldBeforeReload = useRef<Element | null>(null);
  useEffect(() => {
    const timer = setTimeout(() => {
      const held = document.activeElement;
      // Typing in the terminal itself goes on in the reloaded one.
      heldBeforeReload.current = held === frameRef.current ? null : held;
      setReloads({ port, count: 1 });
    }, WEB_TERMINAL_RELOAD_MS);
    return () => clearTimeout(timer);
  }, [port]);
  const count = reloads.port === port ? reloads.count : 0;
  if (!address) return <div className="cc-terminal-web" />;
  const giveKeysBack = (frame: HTMLIFrameElement) => {
    const held = heldBeforeReload.current;
    heldBeforeReload.current = null;
    if (!held || document.activeElement !== frame) return;
    if (held instanceof HTMLElement && held !== document.body && held.isConnected) held.focus();
    else frame.blur();
  };
  return (
    <iframe
      key={`${port}:${count}`}
      ref={frameRef}
      className="cc-terminal-web"
      title={`Web terminal on port ${port}`}
      src={address}
      sandbox={TERMINAL_FRAME_SANDBOX}
      referrerPolicy={TERMINAL_FRAME_REFERRER}
      onLoad={(event) => giveKeysBack(event.currentTarget)}
    />
  );
}

// A pane can hold hundreds of lines and change many times a second. Cut into blocks that the engine may skip
// while they are out of view, a new text costs the layout of the visible blocks only.
const LINES_PER_BLOCK = 40;

function textBlocks(text: string): string[] {
  const lines = text.split('\n');
  const blocks: string[] = [];
  for (let start = 0; start < lines.length; start += LINES_PER_BLOCK) {
    blocks.push(lines.slice(start, start + LINES_PER_BLOCK).join('\n'));
  }
  return blocks;
}

function PaneText({ text, placeholder, follow }: { text: string; placeholder: string; follow: boolean }) {
  const area = useRef<HTMLPreElement>(null);
  useLayoutEffect(() => {
    if (follow && area.current) area.current.scrollTop = area.current.scrollHeight;
  }, [text, follow]);
  return (
    <pre ref={area} className="cc-terminal-text ql-scroll">
      {text ? (
        textBlocks(text).map((block, index) => (
          <span key={index} className="cc-terminal-block">
            {block}
          </span>
        ))
      ) : (
        <span className="cc-terminal-placeholder">{placeholder}</span>
      )}
    </pre>
  );
}
