/** The page's only way to the books. Commands are typed from the back end's own table. */
import type { Commands } from './generated';

export type CommandName = keyof Commands;
export type Arguments<Name extends CommandName> = Commands[Name]['args'];
export type Result<Name extends CommandName> = Commands[Name]['result'];

/** Rejects with the back end's sentence, as a string. */
export async function send<Value>(cmd: string, args: object = {}): Promise<Value> {
  const reply = JSON.parse(await window.quorinBridge.send(JSON.stringify({ cmd, args })));
  if ('error' in reply) throw reply.error;
  return reply.ok;
}

export function callCommand<Name extends CommandName>(name: Name, args: Arguments<Name>): Promise<Result<Name>> {
  return send(name, args);
}

type RequiredKeys<Args> = { [Key in keyof Args]-?: undefined extends Args[Key] ? never : Key }[keyof Args];

/** A command as a function of the listed arguments, in order. Leaving out one that it needs doesn't compile. */
export function method<Name extends CommandName, const Keys extends (keyof Arguments<Name>)[]>(
  name: Name & (RequiredKeys<Arguments<Name>> extends Keys[number] ? unknown : never),
  ...keys: Keys
): (...values: { [Index in keyof Keys]: Arguments<Name>[Keys[Index]] }) => Promise<Result<Name>> {
  return (...values) =>
    callCommand<Name>(name, Object.fromEntries(keys.map((key, i) => [key, values[i]])) as Arguments<Name>);
}

export function errorText(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}
