/** A navigation entry is active on its own route and every route below it, not on look-alikes (/commander). */
export function isActivePath(currentPath: string, route: string): boolean {
  return currentPath === route || currentPath.startsWith(`${route}/`);
}
