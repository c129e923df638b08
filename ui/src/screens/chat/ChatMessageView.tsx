import { memo } from 'react';
import { HANDOFF_MARKS, Markdown } from '../../shared';
import type { ChatMessage } from './chatRules';

/**
 * One message. Memoised on the message object: finished messages keep their object, so only the message being
 * written is parsed again while a reply streams in.
 */
export const ChatMessageView = memo(function ChatMessageView({ message }: { message: ChatMessage }) {
  if (message.role === 'user') {
    return <div className="chat-msg chat-user">{message.content}</div>;
  }
  return (
    <div className="chat-msg chat-assistant">
      <div className="chat-bubble">
        <Markdown text={message.content} marks={HANDOFF_MARKS} />
      </div>
      <div className="chat-model">{message.model}</div>
    </div>
  );
});
