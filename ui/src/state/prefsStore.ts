import { create } from 'zustand';
import { persist } from 'zustand/middleware';
import { persistedRecord } from './persisted';

export interface PrefsData {
  name: string;
  /** IANA zone name. */
  timezone: string;
  /** "HH:MM". */
  dailySummaryTime: string;
  chatRetentionDays: number;
  chatMaxMessages: number;
}

export interface PrefsActions {
  setName: (name: string) => void;
  setTimezone: (timezone: string) => void;
  setDailySummaryTime: (time: string) => void;
  setChatRetentionDays: (days: number) => void;
  setChatMaxMessages: (count: number) => void;
}

export const TIMEZONES = [
  'UTC',
  'America/New_York',
  'America/Chicago',
  'America/Denver',
  'America/Los_Angeles',
  'America/Sao_Paulo',
  'Europe/London',
  'Europe/Paris',
  'Europe/Berlin',
  'Asia/Tokyo',
  'Asia/Shanghai',
  'Asia/Kolkata',
  'Australia/Sydney',
] as const;
export const RETENTION_DAYS = [1, 3, 7, 14, 30] as const;
export const MAX_MESSAGES = [20, 50, 100, 200] as const;

function runtimeTimezone(): string {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone || 'UTC';
  } catch {
    return 'UTC';
  }
}

export const prefsDefaults = (): PrefsData => ({
  name: 'Quenlor Vyre',
  timezone: runtimeTimezone(),
  dailySummaryTime: '08:00',
  chatRetentionDays: 7,
  chatMaxMessages: 50,
});

export const usePrefsStore = create<PrefsData & PrefsActions>()(
  persist(
    (set) => ({
      ...prefsDefaults(),
      setName: (name) => set({ name }),
      setTimezone: (timezone) => set({ timezone }),
      setDailySummaryTime: (dailySummaryTime) => set({ dailySummaryTime }),
      setChatRetentionDays: (chatRetentionDays) => set({ chatRetentionDays }),
      setChatMaxMessages: (chatMaxMessages) => set({ chatMaxMessages }),
    }),
    persistedRecord<PrefsData & PrefsActions>({ name: 'vyre-prefs' }),
  ),
);
