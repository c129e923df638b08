import { useState } from 'react';
import type { FileChange } from '../../api/types';
import { Icon } from '../../shared';
import { changeMark, DIFF_LINE_COLOUR, diffLineKind, splitPath } from './changeMarks';
import './ContextPanel.css';
import './ChangeList.css';

/** The uncommitted changes of a service; at most one diff is open at a time. */
export function ChangeList({ changes }: { changes: readonly FileChange[] }) {
  const [openPath, setOpenPath] = useState<string | null>(null);
  if (changes.length === 0) return <p className="context-empty">No uncommitted changes</p>;
  return (
    <ul className="context-list">
      {changes.map((change) => (
        <ChangeRow
          key={change.path}
          change={change}
          open={change.path === openPath}
          onToggle={() => setOpenPath(change.path === openPath ? null : change.path)}
        />
      ))}
    </ul>
  );
}

function ChangeRow({ change, open, onToggle }: { change: FileChange; open: boolean; onToggle: () => void }) {
  const { name, directory } = splitPath(change.path);
  const mark = changeMark(change.status);
  const hasDiff = !!change.diff;
  return (
    <li>
      <button
        type="button"
        className="change-row"
        disabled={!hasDiff}
        aria-expanded={hasDiff ? open : undefined}
        onClick={onToggle}
      >
        <span className="change-row__chevron">{hasDiff && <Icon name={open ? 'chevD' : 'chevR'} s={11} />}</span>
        <span className="change-row__path">
          <span className="change-row__name">{name}</span>
          {directory && <span className="change-row__dir">{directory}</span>}
        </span>
        <span className="change-mark" style={{ color: mark.colour, background: mark.fill }}>
          {mark.letter}
        </span>
      </button>
      {open && change.diff && <Diff text={change.diff} />}
    </li>
  );
}

function Diff({ text }: { text: string }) {
  return (
    <pre className="change-diff ql-scroll">
      {text.split('\n').map((line, index) => (
        <div key={index} style={{ color: DIFF_LINE_COLOUR[diffLineKind(line)] }}>
          {line || ' '}
        </div>
      ))}
    </pre>
  );
}
