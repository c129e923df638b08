import { ChatPanel } from '../../domains/chat';
import { CommandBar } from './CommandBar';
import { TerminalTabs } from './TerminalTabs';
import './ChatTerminalArea.css';

/** The centre of the command centre's chat view: the chat and terminal tabs above the command bar, filling its parent. */
export function ChatTerminalArea() {
  return (
    <div className="term-area">
      <TerminalTabs chat={<ChatPanel />} />
      <CommandBar />
    </div>
  );
}
