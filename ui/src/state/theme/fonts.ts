// IBM Plex, bundled with the interface so that it looks the same offline. The interface's texts are English;
// the Latin subsets also cover accented names, and other scripts fall back to the system's fonts.
import '@fontsource/ibm-plex-sans/latin-400.css';
import '@fontsource/ibm-plex-sans/latin-ext-400.css';
import '@fontsource/ibm-plex-sans/latin-500.css';
import '@fontsource/ibm-plex-sans/latin-ext-500.css';
import '@fontsource/ibm-plex-sans/latin-600.css';
import '@fontsource/ibm-plex-sans/latin-ext-600.css';
import '@fontsource/ibm-plex-sans/latin-700.css';
import '@fontsource/ibm-plex-sans/latin-ext-700.css';
import '@fontsource/ibm-plex-mono/latin-400.css';
import '@fontsource/ibm-plex-mono/latin-ext-400.css';
import '@fontsource/ibm-plex-mono/latin-500.css';
import '@fontsource/ibm-plex-mono/latin-ext-500.css';
import '@fontsource/ibm-plex-mono/latin-600.css';
import '@fontsource/ibm-plex-mono/latin-ext-600.css';

// A face is fetched only once some text needs it, and its arrival lays out every text set in it again. Asked for
// as the interface starts, the faces arrive before a work screen's first layout instead of after it.
const FIRST_FACES = [
  '400 1em "IBM Plex Sans"',
  '500 1em "IBM Plex Sans"',
  '600 1em "IBM Plex Sans"',
  '700 1em "IBM Plex Sans"',
  '400 1em "IBM Plex Mono"',
  '500 1em "IBM Plex Mono"',
  '600 1em "IBM Plex Mono"',
];
if (typeof document !== 'undefined' && 'fonts' in document) {
  for (const face of FIRST_FACES) void document.fonts.load(face).catch(() => undefined);
}
