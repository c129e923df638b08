// One question and its answer, from the moment the user's message is in the conversation until the chat is idle.

import type { ChatAnswer, ChatRequest } from '../../api/openRouterChat';
import {
  CONNECTION_ERROR_TEXT,
  NO_KEY_TEXT,
  emptyAnswerText,
  errorMessage,
  sentMessages,
  withReply,
  type ChatMessage,
  type ChatSettings,
} from './chatRules';

export type SendChat = (request: ChatRequest) => Promise<ChatAnswer>;
export type ConversationChange = (messages: ChatMessage[]) => ChatMessage[];

export interface TurnHooks {
  send: SendChat;
  /** Applies a change to the conversation as it is then (it may have been cleared meanwhile). */
  change: (change: ConversationChange) => void;
  /** The reply so far, each time it grows; shown when convenient, but before any later change. */
  reply: (change: ConversationChange) => void;
}

const append =
  (message: ChatMessage): ConversationChange =>
  (messages) => [...messages, message];

/** Answers the last message of `asked`; every failure ends as an error message in the conversation. */
export async function answerTurn(
  asked: readonly ChatMessage[],
  settings: ChatSettings,
  hooks: TurnHooks,
): Promise<void> {
  if (!settings.configured) {
    hooks.change(append(errorMessage(NO_KEY_TEXT)));
    return;
  }
  try {
    const answer = await hooks.send({
      apiKey: settings.apiKey,
      model: settings.model,
      messages: sentMessages(asked),
      onReply: (reply) => hooks.reply((messages) => withReply(messages, reply, settings.model)),
    });
    if (!answer.reply) hooks.change(append(errorMessage(emptyAnswerText(answer.status, answer.bodyStart))));
  } catch {
    hooks.change(append(errorMessage(CONNECTION_ERROR_TEXT)));
  }
}
