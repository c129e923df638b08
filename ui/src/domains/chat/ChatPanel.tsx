import { useEffect, useRef } from 'react';
import { Icon } from '../../shared';
import { useOpenRouterStore } from '../../state';
import { ChatEmpty } from './ChatEmpty';
import { ChatInput } from './ChatInput';
import { ChatMessageView } from './ChatMessageView';
import { useChat } from './useChat';
import './ChatPanel.css';

/** The model chat of the chat tab: the conversation, what is answering, and the question field. */
export function ChatPanel() {
  const { messages, busy, answering, send, clear } = useChat();
  const configured = useOpenRouterStore((state) => state.apiKey !== '');
  const scroller = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const area = scroller.current;
    // Reading the height lays the page out at once: an empty conversation, as the screen opens, has nothing to
    // scroll to.
    if (area && messages.length > 0) area.scrollTop = area.scrollHeight;
  }, [messages, busy]);

  return (
    <div className="chat">
      {messages.length > 0 && (
        <div className="chat-head">
          <Icon name="bolt" s={13} />
          <span className="chat-count">General · {messages.length} messages</span>
          <button type="button" className="chat-clear" onClick={clear}>
            <Icon name="trash" s={12} />
            Clear
          </button>
        </div>
      )}
      <div ref={scroller} className="chat-messages ql-scroll">
        {messages.length === 0 ? (
          <ChatEmpty configured={configured} />
        ) : (
          messages.map((message, index) => (
            <ChatMessageView
              key={index}
              message={message}
              writing={busy && index === messages.length - 1 && message.role === 'assistant'}
            />
          ))
        )}
        {busy && <div className="chat-busy">● {answering || 'thinking'}...</div>}
      </div>
      {/* The streaming text changes every frame; what a screen reader hears is the reply's end. */}
      <div role="status" className="ql-visually-hidden">
        {!busy && messages.at(-1)?.role === 'assistant' ? 'Reply finished.' : ''}
      </div>
      <ChatInput configured={configured} busy={busy} onSend={send} />
    </div>
  );
}
