export { UpdateModal } from './UpdateModal';
export { releaseNews } from './fleetRules';
