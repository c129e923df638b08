import { getHandoffContent } from '../../api';
import type { Session } from '../../api/types';
import { handoffFiles } from './handoffFiles';
import { useFetched } from './useFetched';

/**
 * Where the session's code graph goes: until the graph view arrives it lists the files the session's handoff
 * names, the ones the graph will emphasise.
 */
export function GraphPlaceholder({ session }: { session: Session }) {
  const documents = useFetched(session.session_id, getHandoffContent);
  const text = documents.state === 'done' ? (documents.value.handoffs[0]?.content ?? '') : '';
  const files = handoffFiles(text);
  return (
    <div className="cc-handoff ql-scroll">
      <p className="cc-faint">
        The code graph of {session.project} / {session.service} opens here.
      </p>
      {files.length > 0 && (
        <ul className="cc-graph-files">
          {files.map((file) => (
            <li key={file.path}>
              <span className="cc-mono">{file.path}</span> <span className="cc-faint">{file.status}</span>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
