import { create } from 'zustand';
import { persist } from 'zustand/middleware';
import { persistedRecord } from './persisted';

export interface AuthData {
  setupComplete: boolean;
  /** The user's id at the sign-in service; empty means signed out. */
  clerkUserId: string;
  /** Kept for the life of the page only. */
  clerkToken: string;
  /** Version and slug of the installation identity. */
  version: string;
  slug: string;
  userName: string;
  userImageUrl: string;
}

export interface AuthActions {
  setSetupComplete: (done: boolean) => void;
  setClerkUserId: (userId: string) => void;
  setClerkToken: (token: string) => void;
  setVersion: (version: string) => void;
  setSlug: (slug: string) => void;
  setUserProfile: (name: string, imageUrl: string) => void;
  /** Forgets the user but not the installation, so signing in again goes straight to work. */
  signOut: () => void;
  reset: () => void;
}

export const AUTH_DEFAULTS: AuthData = {
  setupComplete: false,
  clerkUserId: '',
  clerkToken: '',
  version: '',
  slug: '',
  userName: '',
  userImageUrl: '',
};

export const useAuthStore = create<AuthData & AuthActions>()(
  persist(
    (set) => ({
      ...AUTH_DEFAULTS,
      setSetupComplete: (setupComplete) => set({ setupComplete }),
      setClerkUserId: (clerkUserId) => set({ clerkUserId }),
      setClerkToken: (clerkToken) => set({ clerkToken }),
      setVersion: (version) => set({ version }),
      setSlug: (slug) => set({ slug }),
      setUserProfile: (userName, userImageUrl) => set({ userName, userImageUrl }),
      signOut: () => set({ clerkUserId: '', clerkToken: '', userName: '', userImageUrl: '' }),
      reset: () => set(AUTH_DEFAULTS),
    }),
    persistedRecord<AuthData & AuthActions>({ name: 'vyre-auth', secrets: ['clerkToken'] }),
  ),
);
