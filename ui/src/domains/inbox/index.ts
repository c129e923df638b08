export { FIRST_POLL, afterPoll, ageText, badgeText, desktopNotice, typeTile, whereText } from './bellRules';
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
