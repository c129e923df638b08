import { Suspense, useMemo } from 'react';
import { getHandoffContent } from '../../api';
import type { Session } from '../../api/types';
import { GraphView } from '../../domains/graph';
import { handoffFiles } from '../../domains/sessions';
import { useFetched } from '../../api/useFetched';

/** The code graph of the session's project and service, with the files its handoff names. */
export function SessionGraph({ session }: { session: Session }) {
  const documents = useFetched(session.session_id, getHandoffContent);
  const text = documents.state === 'done' ? (documents.value.handoffs[0]?.content ?? '') : '';
  const files = useMemo(() => handoffFiles(text), [text]);
  return (
    <Suspense fallback={null}>
      <GraphView project={session.project} service={session.service} handoffFiles={files} />
    </Suspense>
  );
}
