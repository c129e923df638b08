// Benchmark builds only: tells the startup benchmark when the first screen has been painted, and when the page's
// own steps before it happened, all as wall-clock milliseconds so the benchmark can set them beside its process
// and screen times. Normal builds have no report address, and the bundler drops this code.
export function reportFirstPaint(reportUrl: string | undefined): void {
  if (!reportUrl) return;
  const scriptRan = Date.now();
  const origin = performance.timeOrigin;
  const [navigation] = performance.getEntriesByType('navigation') as PerformanceNavigationTiming[];
  // Two animation frames after the first render: the frame holding the first screen has been presented.
  requestAnimationFrame(() => {
    const firstFrame = Date.now();
    requestAnimationFrame(() => {
      const resources = performance.getEntriesByType('resource') as PerformanceResourceTiming[];
      const timeline = {
        navigationStart: origin,
        documentReceived: navigation ? origin + navigation.responseEnd : null,
        resourcesReceived: resources.length ? origin + Math.max(...resources.map((entry) => entry.responseEnd)) : null,
        scriptRan,
        firstFrame,
        paintedAt: Date.now(),
      };
      void fetch(reportUrl, { method: 'POST', body: JSON.stringify(timeline) }).catch(() => {});
    });
  });
}
