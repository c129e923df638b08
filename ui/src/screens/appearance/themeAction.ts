import type { Action } from '../../shared/actions';
import { useUIStore } from '../../state';

export interface ThemeContext {
  theme: 'dark' | 'light';
}

/** Switches between the dark and the light theme; named for the theme it switches to. */
export const toggleThemeAction: Action<ThemeContext> = {
  name: 'toggle-theme',
  label: ({ theme }) => (theme === 'dark' ? 'Light mode' : 'Dark mode'),
  detail: 'Theme',
  perform: () => {
    const ui = useUIStore.getState();
    ui.setTheme(ui.theme === 'dark' ? 'light' : 'dark');
  },
};
