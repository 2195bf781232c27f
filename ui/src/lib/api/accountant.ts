import { method } from './call';

export const accountantApi = {
  makePackage: method('make_accountant_package', 'path'),
  inspectPackage: method('inspect_accountant_package', 'path'),
  openPackage: method('open_accountant_package', 'path', 'digest'),
  profile: method('accountant_profile'),
  setProfile: method('set_accountant_profile', 'profile'),
  changes: method('accountant_changes'),
  exportChanges: method('export_accountant_changes', 'path'),
  previewChanges: method('preview_accountant_changes', 'path', 'renumbered'),
  applyChanges: method('apply_accountant_changes', 'path', 'digest', 'renumbered'),
  importHistory: method('accountant_import_history'),
};
