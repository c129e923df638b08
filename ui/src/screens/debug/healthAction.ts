import { checkServerHealth, getBase } from '../../api';
import type { Action } from '../../shared/actions';

export const checkHealthAction: Action = {
  name: 'check-health',
  label: "Check the service's health",
  detail: 'API service',
  perform: (runtime) => {
    void getBase()
      .then(checkServerHealth)
      .then((report) =>
        runtime.notify(
          report ? `API service ${report.status}, version ${report.version}` : 'The API service does not answer',
        ),
      );
  },
};
