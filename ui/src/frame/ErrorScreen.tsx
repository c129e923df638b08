import { Icon } from '../shared';
import './ErrorScreen.css';

interface ErrorScreenProps {
  message: string;
  onRetry: () => void;
}

export function ErrorScreen({ message, onRetry }: ErrorScreenProps) {
  return (
    <div role="alert" className="error-screen">
      <div className="error-screen-mark">
        <Icon name="warning" s={24} />
      </div>
      <h1 className="error-screen-title">Something went wrong</h1>
      <p className="error-screen-text">An error occurred while rendering this view. You can try reloading.</p>
      <pre className="error-screen-message">{message}</pre>
      <div className="error-screen-buttons">
        <button type="button" className="error-screen-button error-screen-retry" onClick={onRetry}>
          Try again
        </button>
        <button
          type="button"
          className="error-screen-button error-screen-reload"
          onClick={() => window.location.reload()}
        >
          Reload page
        </button>
      </div>
    </div>
  );
}
