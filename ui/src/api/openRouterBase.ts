/** Where the model gateway answers: the build's setting, else OpenRouter itself. */
export const OPENROUTER_BASE = import.meta.env.VITE_OPENROUTER_BASE || 'https://openrouter.ai';
