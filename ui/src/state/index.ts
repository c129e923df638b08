// Interface state: one store per domain, each persisted under its own key, and the theme.
export * from './uiStore';
export * from './authStore';
export * from './prefsStore';
export * from './openRouterStore';
export * from './routingStore';
export * from './serversStore';
export { ACCENT_PALETTES, paletteFor, type AccentPalette } from './palettes';
export { RESET_KEYS } from './persistedKeys';
export { ThemeApplier } from './ThemeApplier';
export { useHydrated } from './useHydrated';
