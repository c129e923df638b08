import { create } from 'zustand';

/** Which session's handoff dialog is open, for the life of the page: the header's button and the palette open it. */
export const useHandoffDialogStore = create<{ sessionId: string | null; open: (sessionId: string | null) => void }>()(
  (set) => ({
    sessionId: null,
    open: (sessionId) => set({ sessionId }),
  }),
);
