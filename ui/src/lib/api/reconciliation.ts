import { method } from './call';

export const reconciliationApi = {
  accounts: method('reconcilable_accounts'),
  history: method('reconciliation_history', 'accountId'),
  get: method('get_reconciliation', 'id'),
  start: method('start_reconciliation', 'accountId', 'statement'),
  updateStatement: method('update_reconciliation_statement', 'id', 'statement'),
  setCleared: method('set_reconciliation_cleared', 'id', 'lineIds', 'cleared'),
  addAdjustment: method('add_reconciliation_adjustment', 'id', 'input'),
  finish: method('finish_reconciliation', 'id'),
  delete: method('delete_reconciliation', 'id'),
  undo: method('undo_reconciliation', 'id'),
};
