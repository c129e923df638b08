import { Fragment, memo } from 'react';
import { HANDOFF_MARKS, Markdown } from '../../shared';
import type { ChatMessage } from './chatRules';
import { markdownBlocks, markdownSections } from './markdownBlocks';

const MarkdownBlock = memo(function MarkdownBlock({ text }: { text: string }) {
  return <Markdown text={text} marks={HANDOFF_MARKS} className="ql-md-part" />;
});

/**
 * One message. Memoised on the message object: finished messages keep their object, so only the message being
 * written is drawn again while a reply streams in. A reply is drawn in sections that look alone as they do in the
 * whole document; each is parsed once when complete, and the one still being written is drawn block by block, its
 * last block parsed again as it grows.
 */
export const ChatMessageView = memo(function ChatMessageView({ message, writing }: { message: ChatMessage; writing: boolean }) {
  if (message.role === 'user') {
    return <div className="chat-msg chat-user">{message.content}</div>;
  }
  return (
    <div className="chat-msg chat-assistant">
      <div className="chat-bubble">
        {markdownSections(message.content).map((section, index, sections) =>
          writing && index === sections.length - 1 ? (
            <Fragment key={index}>
              {markdownBlocks(section).map((block, at) => (
                <MarkdownBlock key={at} text={block} />
              ))}
            </Fragment>
          ) : (
            <MarkdownBlock key={index} text={section} />
          ),
        )}
      </div>
      <div className="chat-model">{message.model}</div>
    </div>
  );
});
