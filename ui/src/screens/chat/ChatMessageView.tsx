import { memo } from 'react';
import { HANDOFF_MARKS, Markdown } from '../../shared';
import type { ChatMessage } from './chatRules';
import { markdownBlocks } from './markdownBlocks';

const MarkdownBlock = memo(function MarkdownBlock({ text }: { text: string }) {
  return <Markdown text={text} marks={HANDOFF_MARKS} />;
});

/**
 * One message. Memoised on the message object: finished messages keep their object, so only the message being
 * written is drawn again while a reply streams in, and of it only its last block is parsed again. Once written,
 * the reply is drawn as one document.
 */
export const ChatMessageView = memo(function ChatMessageView({ message, writing }: { message: ChatMessage; writing: boolean }) {
  if (message.role === 'user') {
    return <div className="chat-msg chat-user">{message.content}</div>;
  }
  return (
    <div className="chat-msg chat-assistant">
      <div className="chat-bubble">
        {writing ? (
          markdownBlocks(message.content).map((block, index) => <MarkdownBlock key={index} text={block} />)
        ) : (
          <Markdown text={message.content} marks={HANDOFF_MARKS} />
        )}
      </div>
      <div className="chat-model">{message.model}</div>
    </div>
  );
});
