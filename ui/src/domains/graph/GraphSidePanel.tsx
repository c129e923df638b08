import type { HandoffFile } from '../sessions';
import { Icon } from '../../shared';
import { extensionColour } from './graphColours';
import { extensionOf, fileSearchText, neighbourIdsOf, type Graph } from './graphModel';

interface GraphSidePanelProps {
  graph: Graph | null;
  selected: number | null;
  search: string;
  handoffFiles: readonly HandoffFile[];
  onSearch: (text: string) => void;
  onSelect: (node: number | null) => void;
}

/** The search, the handoff's files, and the selected node with its neighbours. */
export function GraphSidePanel({ graph, selected, search, handoffFiles, onSearch, onSelect }: GraphSidePanelProps) {
  const node = selected !== null ? graph?.nodes[selected] : undefined;
  const neighbourIds = graph && node && selected !== null ? neighbourIdsOf(graph, selected) : [];
  const indexOf = (id: string) => graph?.indexOf.get(id) ?? -1;

  return (
    <aside className="graph-side ql-scroll">
      <div className="graph-search">
        <Icon name="search" s={12} />
        <input
          value={search}
          placeholder="Search nodes..."
          aria-label="Search nodes"
          onChange={(event) => onSearch(event.target.value)}
        />
        {search && (
          <button type="button" className="graph-icon-button" aria-label="Clear search" onClick={() => onSearch('')}>
            <Icon name="x" s={11} />
          </button>
        )}
      </div>

      {handoffFiles.length > 0 && (
        <section className="graph-section">
          <div className="graph-heading">Handoff files ({handoffFiles.length})</div>
          {handoffFiles.map((file) => (
            <button
              key={file.path}
              type="button"
              className="graph-line"
              title={file.path}
              onClick={() => onSearch(fileSearchText(file.path))}
            >
              <span
                className="graph-dot"
                style={{ background: extensionColour(extensionOf(file.path)) ?? 'var(--accent)' }}
              />
              <span className="graph-ellipsis">{file.path}</span>
            </button>
          ))}
        </section>
      )}

      {node ? (
        <section className="graph-section graph-node">
          <div className="graph-node-title">
            <b className="graph-ellipsis">{node.label}</b>
            <button
              type="button"
              className="graph-icon-button"
              aria-label="Clear selection"
              onClick={() => onSelect(null)}
            >
              <Icon name="x" s={11} />
            </button>
          </div>
          {node.sourceFile && <div className="graph-dim graph-ellipsis">{node.sourceFile}</div>}
          {node.extension && (
            <span className="graph-chip" style={{ color: extensionColour(node.extension) }}>
              .{node.extension}
            </span>
          )}
          <div className="graph-dim">Degree {node.degree}</div>
          {neighbourIds.length > 0 && (
            <>
              <div className="graph-heading">Neighbors ({neighbourIds.length})</div>
              {neighbourIds.map((id) => {
                const at = indexOf(id);
                const neighbour = at >= 0 ? graph?.nodes[at] : undefined;
                const colour = neighbour && extensionColour(neighbour.extension);
                return (
                  <button key={id} type="button" className="graph-line" disabled={at < 0} onClick={() => onSelect(at)}>
                    <span style={colour ? { color: colour } : undefined}>·</span>
                    <span className="graph-ellipsis">{neighbour ? neighbour.label : id}</span>
                  </button>
                );
              })}
            </>
          )}
        </section>
      ) : (
        <div className="graph-dim graph-section">Click a node to inspect</div>
      )}
    </aside>
  );
}
