import { configure } from '@testing-library/react';

// Waiting for the interface to settle may take longer than a second on a busy test machine.
configure({ asyncUtilTimeout: 5000 });
