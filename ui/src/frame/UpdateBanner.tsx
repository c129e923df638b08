/** Slot of the fleet update banner above the top bar; it draws nothing until fleet updates exist. */
export function UpdateBanner() {
  return null;
}
