export {
  FIRST_POLL,
  afterPoll,
  ageText,
  badgeText,
  desktopNotice,
  firstPollAfter,
  typeTile,
  whereText,
  type PollMemory,
} from './bellRules';
export { notifiedIds, useNotifiedStore } from './notifiedStore';
export { EVENT_KINDS, showsInInbox, withInboxFlipped } from './channelConfig';
export {
  READ_FILTERS,
  countText,
  serviceText,
  shownItems,
  timeOfDay,
  typeBadge,
  type ReadFilter,
} from './inboxLogRules';
