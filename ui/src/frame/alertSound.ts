// The inbox's alert sound, served with the interface's own files.
const ALERT_SOUND = '/alert.mp3';

// Made when the sound first plays rather than with the frame: the first media element starts the web engine's
// media framework, which holds the page still for about a tenth of a second (longer on a first run).
let alert: HTMLAudioElement | null = null;

/** Plays the sound once from the start; a page that may not play sound (no device, no permission) stays silent. */
export function playAlertSound(): void {
  alert ??= new Audio(ALERT_SOUND);
  alert.currentTime = 0;
  void alert.play()?.catch(() => undefined);
}
