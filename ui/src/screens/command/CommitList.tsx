import type { CommitSummary } from '../../api/types';
import { commitChips, fileCountText } from './changeMarks';
import './ContextPanel.css';
import './CommitList.css';

/** The recent commits of a service, newest first as the service sends them. */
export function CommitList({ commits }: { commits: readonly CommitSummary[] }) {
  if (commits.length === 0) return <p className="context-empty">No recent commits</p>;
  return (
    <ul className="context-list">
      {commits.map((commit) => (
        <CommitBlock key={commit.hash} commit={commit} />
      ))}
    </ul>
  );
}

function CommitBlock({ commit }: { commit: CommitSummary }) {
  const { chips, more } = commitChips(commit.files);
  return (
    <li className="commit-block">
      <div className="commit-block__head">
        <span className="commit-block__message">{commit.message}</span>
        <span className="commit-block__hash">{commit.hash}</span>
      </div>
      <div className="commit-block__meta">
        {commit.time_ago} · {fileCountText(commit.files.length)}
      </div>
      {(chips.length > 0 || more > 0) && (
        <div className="commit-block__chips">
          {chips.map((chip, index) => (
            <span key={index} className="commit-chip">
              {chip}
            </span>
          ))}
          {more > 0 && <span className="commit-chip commit-chip--more">+{more}</span>}
        </div>
      )}
    </li>
  );
}
