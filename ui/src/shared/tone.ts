/** The five tones a state is shown in; each is a class modifier of `ql-dot` and `ql-badge`. */
export type Tone = 'ok' | 'run' | 'warn' | 'bad' | 'neutral';
