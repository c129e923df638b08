import { useCallback, useEffect, useRef, useState } from 'react';
import { streamChat } from '../../api/openRouterChat';
import { loadMarkdownRenderer } from '../../shared';
import { useOpenRouterStore } from '../../state';
import { chatSettings, shortModelName, type ChatMessage } from './chatRules';
import { answerTurn, type ConversationChange } from './chatTurn';

export interface Chat {
  messages: ChatMessage[];
  busy: boolean;
  /** The short name of the model answering now, empty while idle. */
  answering: string;
  /** Sends the text as the next question; false when it was not taken (blank, or busy). */
  send: (text: string) => boolean;
  clear: () => void;
}

/**
 * The conversation, held as long as the component using it lives. A reply growing faster than the screen
 * draws is shown once per animation frame, so a long answer costs one render of its message per frame.
 */
export function useChat(): Chat {
  const [messages, setMessages] = useState<ChatMessage[]>([]);
  const [busy, setBusy] = useState(false);
  const [answering, setAnswering] = useState('');
  const busyNow = useRef(false);
  const messagesNow = useRef(messages);
  messagesNow.current = messages;
  const pendingReply = useRef<ConversationChange | null>(null);
  const frame = useRef(0);
  const alive = useRef<AbortController | null>(null);

  const showReplyNow = useCallback(() => {
    cancelAnimationFrame(frame.current);
    frame.current = 0;
    const change = pendingReply.current;
    pendingReply.current = null;
    if (change) setMessages(change);
  }, []);

  useEffect(() => {
    const controller = new AbortController();
    alive.current = controller;
    return () => {
      controller.abort();
      cancelAnimationFrame(frame.current);
    };
  }, []);

  const send = useCallback(
    (text: string) => {
      const question = text.trim();
      if (!question || busyNow.current) return false;
      // The answer is drawn as Markdown from its first word: the renderer loads while the question is sent.
      void loadMarkdownRenderer().catch(() => undefined);
      const asked: ChatMessage[] = [...messagesNow.current, { role: 'user', content: question }];
      setMessages(asked);
      busyNow.current = true;
      setBusy(true);
      const settings = chatSettings(useOpenRouterStore.getState());
      if (settings.configured) setAnswering(shortModelName(settings.model));
      const signal = alive.current?.signal;
      void answerTurn(asked, settings, {
        send: (request) => streamChat({ ...request, signal }),
        change: (change) => {
          showReplyNow();
          setMessages(change);
        },
        reply: (change) => {
          pendingReply.current = change;
          if (!frame.current) frame.current = requestAnimationFrame(showReplyNow);
        },
      }).finally(() => {
        showReplyNow();
        busyNow.current = false;
        setBusy(false);
        setAnswering('');
      });
      return true;
    },
    [showReplyNow],
  );

  const clear = useCallback(() => setMessages([]), []);

  return { messages, busy, answering, send, clear };
}
