import { memo } from 'react';
import { HANDOFF_MARKS, Markdown } from '../../shared';
import type { ChatMessage } from './chatRules';
import { growingBlockParts, markdownBlocks, markdownSections, standAloneBlocks } from './markdownBlocks';

/** A part of a reply; `listGoesOn` when the next part holds the rest of its last list. */
const MarkdownPart = memo(function MarkdownPart({ text, listGoesOn = false }: { text: string; listGoesOn?: boolean }) {
  return (
    <Markdown
      text={text}
      marks={HANDOFF_MARKS}
      className={listGoesOn ? 'ql-md-part ql-md-list-goes-on' : 'ql-md-part'}
    />
  );
});

/** The block being written, in parts that stay the same as its list grows. */
function GrowingBlock({ text }: { text: string }) {
  return growingBlockParts(text).map((part, at, parts) => (
    <MarkdownPart key={at} text={part} listGoesOn={at < parts.length - 1} />
  ));
}

/**
 * One section of a reply. The section being written is drawn block by block, its last block parsed again as it
 * grows (a long list in parts); once complete it keeps those blocks when they look alone as in the whole section,
 * so it is never parsed again, and is otherwise parsed once whole.
 */
const ReplySection = memo(function ReplySection({ text, writing }: { text: string; writing: boolean }) {
  const blocks = writing ? markdownBlocks(text) : standAloneBlocks(text);
  if (!blocks) return <MarkdownPart text={text} />;
  return blocks.map((block, at) =>
    writing && at === blocks.length - 1 ? (
      <GrowingBlock key={`${at}+`} text={block} />
    ) : (
      <MarkdownPart key={at} text={block} />
    ),
  );
});

/**
 * One message. Memoised on the message object: finished messages keep their object, so only the message being
 * written is drawn again while a reply streams in, and in it only the section being written.
 */
export const ChatMessageView = memo(function ChatMessageView({
  message,
  writing,
}: {
  message: ChatMessage;
  writing: boolean;
}) {
  if (message.role === 'user') {
    return <div className="chat-msg chat-user">{message.content}</div>;
  }
  return (
    <div className="chat-msg chat-assistant">
      <div className="chat-bubble">
        {markdownSections(message.content).map((section, index, sections) => (
          <ReplySection key={index} text={section} writing={writing && index === sections.length - 1} />
        ))}
      </div>
      <div className="chat-model">{message.model}</div>
    </div>
  );
});
