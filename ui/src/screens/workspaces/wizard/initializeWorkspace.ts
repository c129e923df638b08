import { initWorkspace, saveWorkspaceDeploy, saveWorkspaceEnv, saveWorkspaceGoal } from '../../../api';
import { failureText, followUps, type WizardState } from '../wizardRules';

/**
 * Initializes the workspace, then saves together whatever the wizard collected. Gives the error to show, or null
 * when everything went through; a failed init sends nothing more.
 */
export async function initializeWorkspace(state: WizardState): Promise<string | null> {
  try {
    const answer = await initWorkspace(state.path);
    if (!answer.success) return answer.error || 'Init failed';
    const wanted = followUps(state);
    await Promise.all([
      wanted.goal && saveWorkspaceGoal(state.path, state.goal, state.milestones),
      wanted.deploy && saveWorkspaceDeploy(state.path, state.deploy),
      wanted.env && saveWorkspaceEnv(state.path, state.envVars),
    ]);
    return null;
  } catch (error) {
    return failureText(error, 'Initialization failed');
  }
}
