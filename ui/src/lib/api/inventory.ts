import { method } from './call';

export const inventoryApi = {
  listItems: method('list_inventory_items'),
  saveItem: method('save_inventory_item', 'item'),
  purchases: method('inventory_purchases', 'from', 'to'),

  listCounts: method('list_inventory_counts'),
  getCount: method('get_inventory_count', 'id'),
  saveCount: method('save_inventory_count', 'count', 'post'),
  voidCount: method('void_inventory_count', 'id'),
  deleteCount: method('delete_inventory_count', 'id'),
  readjustCount: method('readjust_inventory_count', 'id'),
  bookValue: method('inventory_book_value', 'date'),
};
