import { getHandoffContent } from '../../api';
import type { Session } from '../../api/types';
import { Badge, HANDOFF_MARKS, Icon, Markdown, Overlay } from '../../shared';
import { parseHandoffFacts } from '../../domains/sessions';
import { SessionActions } from './SessionActions';
import { useFetched } from '../../api/useFetched';
import './centre.css';
import './HandoffDialog.css';

/** The session's full handoff document, with its actions and the facts the document states about itself. */
export function HandoffDialog({ session, onClose }: { session: Session; onClose: () => void }) {
  const documents = useFetched(session.session_id, getHandoffContent);
  const loading = documents.state === 'loading';
  const text = documents.state === 'done' ? (documents.value.handoffs[0]?.content ?? '') : '';
  const facts = parseHandoffFacts(text);

  return (
    <Overlay onDismiss={onClose} label="Handoff">
      <div className="cc-dialog">
        <div className="cc-dialog-toolbar">
          <SessionActions session={session} labelled onDeleted={onClose} />
          <span className="cc-dialog-facts">
            {loading ? (
              <Badge tone="neutral">loading...</Badge>
            ) : (
              <>
                {facts.tier && <Badge tone="neutral">{facts.tier}</Badge>}
                {facts.model && <Badge tone={facts.model.tone}>{facts.model.text}</Badge>}
                {facts.author && <span className="cc-faint ql-mono">by {facts.author}</span>}
              </>
            )}
          </span>
          <button type="button" className="cc-action" title="Close" aria-label="Close" onClick={onClose}>
            <Icon name="x" s={14} />
          </button>
        </div>
        <div className="cc-dialog-body ql-scroll">
          {loading ? (
            <p className="cc-centre-note">Loading handoff content...</p>
          ) : (
            <Markdown text={text} marks={HANDOFF_MARKS} />
          )}
        </div>
      </div>
    </Overlay>
  );
}
