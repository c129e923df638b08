/** Where a signed-in user belongs: to work once this machine is set up, else to the setup wizard. */
export function signedInHome(setupComplete: boolean): '/command' | '/setup' {
  return setupComplete ? '/command' : '/setup';
}
