// The inbox's alert sound, served with the interface's own files and loaded before it is first needed.
const ALERT_SOUND = '/alert.mp3';

let alert: HTMLAudioElement | null = null;

export function preloadAlertSound(): void {
  if (alert) return;
  alert = new Audio(ALERT_SOUND);
  alert.preload = 'auto';
}

/** Plays the sound once from the start; a page that may not play sound (no device, no permission) stays silent. */
export function playAlertSound(): void {
  preloadAlertSound();
  if (!alert) return;
  alert.currentTime = 0;
  void alert.play()?.catch(() => undefined);
}
