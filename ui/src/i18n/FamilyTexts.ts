// One family of dictionary keys in both languages; every key is written in full ("drawer.close").
export interface FamilyTexts {
  readonly en: Readonly<Record<string, string>>;
  readonly fr: Readonly<Record<string, string>>;
}
