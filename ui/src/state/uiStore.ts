import { create } from 'zustand';
import { persist } from 'zustand/middleware';
import { persistedRecord } from './persisted';

export type Theme = 'dark' | 'light';
export type CenterView = 'chat' | 'handoff' | 'graph';
export type StatusFilter = 'all' | 'queued' | 'blocked' | 'running' | 'done' | 'failed';
export type RightTab = 'changes' | 'commits';

/** A terminal open in the command centre, keyed by workspace + ":" + provider. */
export interface TerminalEntry {
  port: number;
  tmux: string;
  provider: string;
}

/** The terminal strip's marker for the conversation tab. */
export const CHAT_TAB = '__chat__';

export interface UIData {
  theme: Theme;
  leftCollapsed: boolean;
  rightCollapsed: boolean;
  selectedSession: string | null;
  selectedHandoff: string | null;
  centerView: CenterView;
  statusFilter: StatusFilter;
  collapsedGroups: Record<string, boolean>;
  notifSound: boolean;
  /** A desktop notification for new unread items while the window is not focused. */
  notifDesktop: boolean;
  chatWorkspace: string;
  chatModel: string;
  terminals: Record<string, TerminalEntry>;
  activeTerminal: string | null;
  settingsCollapsed: boolean;
  rightTab: RightTab;
  accentColor: string;
  density: string;
}

export interface UIActions {
  setTheme: (theme: Theme) => void;
  setLeftCollapsed: (collapsed: boolean) => void;
  setRightCollapsed: (collapsed: boolean) => void;
  setSelectedSession: (sessionId: string | null) => void;
  setSelectedHandoff: (handoffId: string | null) => void;
  setCenterView: (view: CenterView) => void;
  setStatusFilter: (filter: StatusFilter) => void;
  setNotifSound: (on: boolean) => void;
  setNotifDesktop: (on: boolean) => void;
  setChatWorkspace: (workspace: string) => void;
  setChatModel: (model: string) => void;
  setActiveTerminal: (key: string | null) => void;
  setSettingsCollapsed: (collapsed: boolean) => void;
  setRightTab: (tab: RightTab) => void;
  setAccentColor: (accent: string) => void;
  setDensity: (density: string) => void;
  /** Flips one pipeline group; a group never toggled counts as expanded. */
  toggleGroup: (groupKey: string) => void;
  openTerminal: (key: string, entry: TerminalEntry) => void;
  closeTerminal: (key: string) => void;
}

export const UI_DEFAULTS: UIData = {
  theme: 'dark',
  leftCollapsed: false,
  rightCollapsed: false,
  selectedSession: null,
  selectedHandoff: null,
  centerView: 'chat',
  statusFilter: 'all',
  collapsedGroups: {},
  notifSound: true,
  notifDesktop: true,
  chatWorkspace: '',
  chatModel: 'auto',
  terminals: {},
  activeTerminal: null,
  settingsCollapsed: false,
  rightTab: 'changes',
  accentColor: '#8b8bf5',
  density: 'compact',
};

export const useUIStore = create<UIData & UIActions>()(
  persist(
    (set) => ({
      ...UI_DEFAULTS,
      setTheme: (theme) => set({ theme }),
      setLeftCollapsed: (leftCollapsed) => set({ leftCollapsed }),
      setRightCollapsed: (rightCollapsed) => set({ rightCollapsed }),
      setSelectedSession: (selectedSession) => set({ selectedSession }),
      setSelectedHandoff: (selectedHandoff) => set({ selectedHandoff }),
      setCenterView: (centerView) => set({ centerView }),
      setStatusFilter: (statusFilter) => set({ statusFilter }),
      setNotifSound: (notifSound) => set({ notifSound }),
      setNotifDesktop: (notifDesktop) => set({ notifDesktop }),
      setChatWorkspace: (chatWorkspace) => set({ chatWorkspace }),
      setChatModel: (chatModel) => set({ chatModel }),
      setActiveTerminal: (activeTerminal) => set({ activeTerminal }),
      setSettingsCollapsed: (settingsCollapsed) => set({ settingsCollapsed }),
      setRightTab: (rightTab) => set({ rightTab }),
      setAccentColor: (accentColor) => set({ accentColor }),
      setDensity: (density) => set({ density }),
      toggleGroup: (groupKey) =>
        set(({ collapsedGroups }) => ({
          collapsedGroups: { ...collapsedGroups, [groupKey]: !collapsedGroups[groupKey] },
        })),
      openTerminal: (key, entry) =>
        set(({ terminals }) => ({ terminals: { ...terminals, [key]: entry }, activeTerminal: key })),
      closeTerminal: (key) =>
        set(({ terminals, activeTerminal }) => {
          const remaining = Object.fromEntries(Object.entries(terminals).filter(([open]) => open !== key));
          const nextActive = activeTerminal === key ? (Object.keys(remaining)[0] ?? null) : activeTerminal;
          return { terminals: remaining, activeTerminal: nextActive };
        }),
    }),
    persistedRecord<UIData & UIActions>({ name: 'vyre-ui' }),
  ),
);
