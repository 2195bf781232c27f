import { method } from './call';

export const importApi = {
  previewQuickBooks: method('quickbooks_preview', 'files'),
  importQuickBooks: method('quickbooks_import', 'plan', 'today'),
  previewWave: method('wave_preview', 'path'),
  importWave: method('wave_import', 'plan'),
};
