import { Navigate, Route, Routes } from 'react-router';
import { LoginScreen } from '../screens/signIn/LoginScreen';
import { SetupScreen } from '../screens/setup/SetupScreen';
import { SignupScreen } from '../screens/signIn/SignupScreen';
import { PageShell } from '../shared';
import { AppFrame } from './AppFrame';
import { NotFound } from './NotFound';
import { PublicFrame } from './PublicFrame';
import { RootRedirect } from './RootRedirect';
import { SettingsNav } from './SettingsNav';

// Screens that arrive with later work show their title until then.
function Screen({ title }: { title: string }) {
  return <PageShell title={title} />;
}

export function AppRoutes() {
  return (
    <Routes>
      <Route path="/" element={<RootRedirect />} />
      <Route element={<PublicFrame />}>
        <Route path="/login" element={<LoginScreen />} />
        <Route path="/signup" element={<SignupScreen />} />
      </Route>
      <Route path="/setup" element={<SetupScreen />} />
      <Route element={<AppFrame />}>
        <Route path="/command" element={<Screen title="Command" />} />
        <Route path="/workspaces" element={<Screen title="Workspaces" />} />
        <Route path="/orchestrator" element={<Screen title="Orchestrator" />} />
        <Route path="/locations" element={<Screen title="Locations" />} />
        <Route path="/activity" element={<Screen title="Activity" />} />
        <Route path="/settings" element={<Navigate to="/settings/appearance" replace />} />
        <Route element={<SettingsNav />}>
          <Route path="/settings/appearance" element={<Screen title="Appearance" />} />
          <Route path="/settings/notifications" element={<Screen title="Notifications" />} />
          <Route path="/settings/debug" element={<Screen title="Debug & Logs" />} />
        </Route>
      </Route>
      <Route path="*" element={<NotFound />} />
    </Routes>
  );
}
