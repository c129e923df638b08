// Benchmark builds only: tells the startup benchmark when the first screen has been painted. Normal builds
// have no report address, and the bundler drops this code.
export function reportFirstPaint(reportUrl: string | undefined): void {
  if (!reportUrl) return;
  // Two animation frames after the first render: the frame holding the first screen has been presented.
  requestAnimationFrame(() =>
    requestAnimationFrame(() => {
      void fetch(reportUrl, { method: 'POST', body: JSON.stringify({ paintedAt: Date.now() }) }).catch(() => {});
    }),
  );
}
