import { CommandBar } from './CommandBar';
import { TerminalTabs } from './TerminalTabs';
import './ChatTerminalArea.css';

/** Stands in for the model chat in its tab until the chat is built. */
function ChatPlaceholder() {
  return <div className="term-chat-placeholder">Model chat</div>;
}

/** The centre of the command centre's chat view: the chat and terminal tabs above the command bar, filling its parent. */
export function ChatTerminalArea() {
  return (
    <div className="term-area">
      <TerminalTabs chat={<ChatPlaceholder />} />
      <CommandBar />
    </div>
  );
}
