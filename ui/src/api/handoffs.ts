import { readerOfLists } from './answerLists';
import { getJson, queryString, segment } from './http';
import type { HandoffContent, HandoffDetail, Queue, QueueFilter } from './types';

export function getQueue(filter: QueueFilter = {}): Promise<Queue> {
  const query = queryString([
    ['project', filter.project],
    ['service', filter.service],
    ['phase', filter.phase],
    ['q', filter.q],
  ]);
  return getJson(`/api/queue${query}`);
}

export const getHandoff = (handoffId: string): Promise<HandoffDetail> => getJson(`/api/handoffs/${segment(handoffId)}`);

const handoffContentOf = readerOfLists<HandoffContent>(['handoffs']);

export const getHandoffContent = async (sessionId: string): Promise<HandoffContent> =>
  handoffContentOf(await getJson(`/api/handoff-content/${segment(sessionId)}`));
