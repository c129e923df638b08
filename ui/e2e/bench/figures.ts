// How a benchmark hands its headline figures to bench/run: one line per figure, `figure: ` and a JSON object,
// beside whatever else the benchmark prints for people (the same lines as bench/figures.py).
export function reportFigure(figure: {
  name: string;
  ours: number | null | undefined;
  unit: string;
  reference?: number;
  goal?: string;
  note?: string;
}): void {
  console.log(`figure: ${JSON.stringify({ ...figure, ours: figure.ours ?? null })}`);
}
