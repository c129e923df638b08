import { useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { settingsHome } from '../app/screenTable';
import { Icon, MenuLayer } from '../shared';
import { useAuthStore } from '../state';
import { initials } from './initials';

export function AccountMenu() {
  const userName = useAuthStore((state) => state.userName);
  const userImageUrl = useAuthStore((state) => state.userImageUrl);
  const clerkUserId = useAuthStore((state) => state.clerkUserId);
  const [open, setOpen] = useState(false);
  const around = useRef<HTMLDivElement>(null);
  const navigate = useNavigate();

  useEffect(() => {
    if (!open) return;
    const closeOutside = (event: MouseEvent) => {
      if (!around.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener('mousedown', closeOutside);
    return () => document.removeEventListener('mousedown', closeOutside);
  }, [open]);

  const goToSettings = () => {
    setOpen(false);
    void navigate(settingsHome());
  };
  const signOut = () => {
    setOpen(false);
    useAuthStore.getState().signOut();
    void navigate('/login');
  };

  return (
    <div className="account" ref={around}>
      <button
        type="button"
        className="account-button"
        // The initials shown are part of the name, so that a user who speaks to the computer can say them.
        aria-label={userImageUrl ? 'Account' : `Account, ${initials(userName)}`}
        aria-expanded={open}
        onClick={() => setOpen(!open)}
      >
        {userImageUrl ? <img src={userImageUrl} alt="" /> : initials(userName)}
      </button>
      {!open && <span className="tip">{userName || 'Account'}</span>}
      {open && (
        <MenuLayer className="account-menu" label="Account" onClose={() => setOpen(false)}>
          <div className="account-who" role="none">
            {clerkUserId ? (
              <>
                {userName && <div className="account-name">{userName}</div>}
                <div className="account-id">{clerkUserId.slice(0, 16)}...</div>
              </>
            ) : (
              <div className="account-id">Not signed in</div>
            )}
          </div>
          <button type="button" role="menuitem" className="account-item" onClick={goToSettings}>
            <Icon name="settings" s={13} />
            Settings
          </button>
          <button type="button" role="menuitem" className="account-item danger" onClick={signOut}>
            <Icon name="x" s={13} />
            Sign out
          </button>
        </MenuLayer>
      )}
    </div>
  );
}
