import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';

// The routing editor inside the desktop shell: the providers offered follow the tools the shell finds.
Object.defineProperty(window, 'vyreDesktopShell', { value: true });
const { fakeShell } = await import('../../native/fakeShell');
const { defaultRules, useRoutingStore } = await import('../../state');
const { OrchestratorScreen } = await import('./OrchestratorScreen');
type ShellAnswer = import('../../native/fakeShell').ShellAnswer;

let shell: ReturnType<typeof fakeShell> | undefined;

const tools = (installed: string[]): ShellAnswer => ({
  json: JSON.stringify(
    Object.fromEntries(
      ['tmux', 'ttyd', 'graphify', 'claude', 'codex', 'gemini', 'antigravity', 'copilot', 'docker', 'kubectl'].map(
        (tool) => [tool, installed.includes(tool)],
      ),
    ),
  ),
});

function shellFinding(detection: ShellAnswer) {
  shell = fakeShell((command) =>
    command === 'detect_dependencies'
      ? detection
      : command === 'get_mode'
        ? { json: JSON.stringify({ mode: 'local', api_url: '', web_url: '', ssh_host: '' }) }
        : { error: `unexpected ${command}` },
  );
  return shell;
}

beforeEach(() => {
  localStorage.clear();
  useRoutingStore.setState({ rules: defaultRules() });
});

afterEach(() => {
  cleanup();
  shell?.stop();
});

const detections = () => shell?.seen.filter(({ command }) => command === 'detect_dependencies').length;
const triage = () => screen.getByRole('region', { name: 'Triage' });

async function openRoutingRules() {
  render(<OrchestratorScreen />);
  fireEvent.click(screen.getByRole('tab', { name: 'Routing Rules' }));
  await waitFor(() => expect(detections()).toBeGreaterThan(0));
  // The shell's reply is one task away; let it land.
  await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
}

describe('routing rules in the desktop shell', () => {
  it('offers only the gateway on a machine without agent tools, and a new step uses it', async () => {
    shellFinding(tools(['tmux', 'docker']));
    await openRoutingRules();
    fireEvent.click(within(triage()).getByRole('button', { name: 'Add fallback' }));
    expect(useRoutingStore.getState().rules[0]?.chain).toEqual([
      { provider: 'openrouter', model: 'auto (uses chain)' },
    ]);
    const provider = within(triage()).getByLabelText('Provider of step 1');
    expect(
      within(provider)
        .getAllByRole('option')
        .map((option) => option.textContent),
    ).toEqual(['OpenRouter']);
    expect(within(triage()).getByText('uses configured chain')).toBeTruthy();
  });

  it('keeps showing a stored step whose tool this machine lacks', async () => {
    useRoutingStore.setState({
      rules: defaultRules().map((rule) =>
        rule.tier === 'triage' ? { ...rule, chain: [{ provider: 'claude', model: 'Opus 4.7' }] } : rule,
      ),
    });
    shellFinding(tools([]));
    await openRoutingRules();
    const provider = within(triage()).getByLabelText('Provider of step 1') as HTMLSelectElement;
    expect([provider.value, provider.selectedOptions[0]?.textContent]).toEqual(['claude', 'Claude']);
    expect((within(triage()).getByLabelText('Model of step 1') as HTMLSelectElement).value).toBe('Opus 4.7');
  });

  it('offers the installed tools in catalogue order, and asks again each time the tab is shown', async () => {
    shellFinding(tools(['gemini', 'claude']));
    await openRoutingRules();
    fireEvent.click(within(triage()).getByRole('button', { name: 'Add fallback' }));
    expect(
      within(within(triage()).getByLabelText('Provider of step 1'))
        .getAllByRole('option')
        .map((option) => option.textContent),
    ).toEqual(['Claude', 'Gemini', 'OpenRouter']);
    fireEvent.click(screen.getByRole('tab', { name: 'Status' }));
    fireEvent.click(screen.getByRole('tab', { name: 'Routing Rules' }));
    await waitFor(() => expect(detections()).toBe(2));
  });

  it('offers every provider when the detection fails', async () => {
    shellFinding({ error: 'no shell tools' });
    await openRoutingRules();
    fireEvent.click(within(triage()).getByRole('button', { name: 'Add fallback' }));
    expect(within(within(triage()).getByLabelText('Provider of step 1')).getAllByRole('option')).toHaveLength(5);
  });
});
