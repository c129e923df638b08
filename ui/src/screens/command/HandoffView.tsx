import { getHandoff } from '../../api';
import { Badge, HANDOFF_MARKS, Icon, Markdown } from '../../shared';
import { phaseBadge } from './badges';
import { useFetched } from '../../api/useFetched';
import './centre.css';
import './HandoffView.css';

/** A queued handoff's document with its phase, tier, runs and what blocks it. */
export function HandoffView({ handoffId }: { handoffId: string }) {
  const handoff = useFetched(handoffId, getHandoff);
  if (handoff.state === 'loading') return <p className="cc-centre-note">Loading handoff…</p>;
  if (handoff.state === 'failed') return <p className="cc-centre-note">Handoff not found.</p>;

  const detail = handoff.value;
  const runs = detail.run_count;
  return (
    <div className="cc-handoff ql-scroll">
      <div className="cc-handoff-facts">
        <b className="ql-mono">
          {detail.project} / {detail.service}
        </b>
        <Badge tone={phaseBadge(detail.phase).tone} dot>
          {detail.phase}
        </Badge>
        {detail.tier && <Badge tone="neutral">{detail.tier}</Badge>}
        {runs > 0 && (
          <span className="cc-faint">
            {runs} run{runs === 1 ? '' : 's'}
          </span>
        )}
      </div>
      {detail.phase === 'blocked' && detail.blocked_by && (
        <div className="cc-blocked">
          <Icon name="pause" s={13} /> Blocked — waiting on <b className="ql-mono">{detail.blocked_by}</b> to complete.
        </div>
      )}
      <Markdown text={detail.content || '_(empty handoff)_'} marks={HANDOFF_MARKS} />
    </div>
  );
}
