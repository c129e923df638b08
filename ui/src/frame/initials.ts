/** Avatar initials: the first letters of the first two words of the name, upper-cased; "Qv" without a name. */
export function initials(userName: string): string {
  const words = userName.split(' ').filter((word) => word !== '');
  if (words.length === 0) return 'Qv';
  return words
    .slice(0, 2)
    .map((word) => [...word][0] ?? '')
    .join('')
    .toUpperCase();
}
