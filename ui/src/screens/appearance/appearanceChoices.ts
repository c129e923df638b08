import { TIMEZONES } from '../../state';

/** The offered zones, with a stored zone that is not among them kept first so that it stays chosen. */
export function timezoneChoices(current: string): string[] {
  return (TIMEZONES as readonly string[]).includes(current) ? [...TIMEZONES] : [current, ...TIMEZONES];
}
