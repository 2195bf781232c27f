import { method } from './call';

export const backupExtension = 'quorinbackup';

export const backupApi = {
  status: method('get_backup_status'),
  folder: method('get_backup_folder'),
  setFolder: method('set_backup_folder', 'folder'),
  backUp: method('back_up_company'),
  inspect: method('inspect_backup', 'path'),
  restore: method('restore_backup', 'path', 'digest'),
};
