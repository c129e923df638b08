// What both layouts share, the page's own and the desktop program's native one: every node collides as a disc of
// this radius, whatever radius it is drawn with.
export const COLLISION_RADIUS = 8;
