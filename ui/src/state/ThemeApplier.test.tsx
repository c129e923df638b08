import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ThemeApplier } from './ThemeApplier';
import { useUIStore } from './uiStore';

const root = document.documentElement;

beforeEach(() => {
  useUIStore.setState(useUIStore.getInitialState(), true);
  root.className = 'dark app-shell';
  root.removeAttribute('style');
});
afterEach(cleanup);

describe('ThemeApplier', () => {
  it('puts the theme on the root, keeping its other classes', () => {
    render(<ThemeApplier />);
    act(() => useUIStore.getState().setTheme('light'));
    expect([...root.classList]).toEqual(['app-shell', 'light']);
    act(() => useUIStore.getState().setTheme('dark'));
    expect([...root.classList]).toEqual(['app-shell', 'dark']);
  });

  it('lays the accent palette over either theme, and ignores an unknown accent', () => {
    render(<ThemeApplier />);
    act(() => {
      useUIStore.getState().setTheme('light');
      useUIStore.getState().setAccentColor('#4ec9b0');
    });
    act(() => useUIStore.getState().setTheme('dark'));
    const accent = () =>
      ['--accent', '--accent-2', '--accent-soft', '--accent-line'].map((name) => root.style.getPropertyValue(name));
    expect(accent()).toEqual(['#4ec9b0', '#38a88e', 'rgba(78,201,176,.14)', 'rgba(78,201,176,.35)']);
    act(() => useUIStore.getState().setAccentColor('#123456'));
    expect(accent()[0]).toBe('#4ec9b0');
  });

  it('mirrors the density to the root data attribute', () => {
    render(<ThemeApplier />);
    expect(root.dataset.density).toBe('compact');
    act(() => useUIStore.getState().setDensity('comfortable'));
    expect(root.dataset.density).toBe('comfortable');
  });
});
