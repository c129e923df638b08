import { Icon, Overlay } from '../../shared';
import { isSuccess } from './debugRules';
import './ResultDialog.css';

/** The whole text of a health check or redeploy, coloured by whether it succeeded. */
export function ResultDialog({ title, result, onClose }: { title: string; result: string; onClose: () => void }) {
  const passed = isSuccess(result);
  return (
    <Overlay onDismiss={onClose} label={title}>
      <div className={passed ? 'debug-result-dialog is-passed' : 'debug-result-dialog'}>
        <div className="debug-result-header">
          <span className="debug-result-mark">
            <Icon name={passed ? 'check' : 'x'} s={15} />
          </span>
          <span className="debug-result-title">{title}</span>
          <button type="button" aria-label="Close" className="ql-bare-button debug-result-close" onClick={onClose}>
            <Icon name="x" s={14} />
          </button>
        </div>
        <pre className="ql-scroll debug-result-text">{result}</pre>
      </div>
    </Overlay>
  );
}
