/*
 * Builds the SQL text of each reading step as Lines, one string per line, with a system-table
 * prefix (such as the one SystemTablePrefix gives) placed in front of each system table name.
 * Several batches fill session temporary tables that later queries read, so they must run first in
 * the same session. UserTypesBatch fills #uddt and IndexesBatch fills #indexes, and ColumnsQuery
 * joins both; IndexesQuery reads #indexes back, ProceduresAndViewsQuery reads #vp from
 * ProceduresAndViewsBatch, and FunctionsQuery reads #functions from FunctionsBatch. Many queries
 * sort their rows so that each object's rows are consecutive and multi-row text comes in colid
 * order, which lets a reader walk forward and group rows. DropTempTableStatement removes such a
 * table again by name.
 */
#include "reader/queries.h"

namespace dbv::queries {

namespace {

// The select lines followed by the database's row of master's sysdatabases;
// the name is a literal there, its quotes doubled.
Lines FromSysDatabasesRow(std::string_view bareName, Lines select) {
  // The from and where lines go after the caller's select list, which must therefore be complete,
  // with no trailing comma and no from clause of its own.
  select.push_back("from master.dbo.sysdatabases");
  // Example: a bare name O'Brien is written as where name = 'O''Brien', so the quote cannot end
  // the literal early.
  select.push_back("where name = '" + EscapeLiteral(bareName) + "'");
  return select;
}

}  // namespace

namespace keys {
// Each columns step is recorded and replayed under its own key, one per type code: "U" gives
// "Columns U" and "V" gives "Columns V", so the table and view column result sets do not overwrite
// each other in the store.
std::string Columns(std::string_view typeCode) { return "Columns " + std::string(typeCode); }
}  // namespace keys

// A single procedure call whose result set is all the server info step gets.
Lines ServerInfoQuery() { return {"sp_MSgetversion"}; }

// Naming a single option makes sp_configure return only that option's row.
Lines AllowUpdatesQuery() { return {"sp_configure 'allow updates'"}; }

// IsFullTextEnabled is 1 exactly when bit 0x20000000 of status2 is set in the database's own
// sysdatabases row, and 0 otherwise.
Lines IsFullTextEnabledQuery(std::string_view bareName) {
  return FromSysDatabasesRow(bareName, {
      "select IsFullTextEnabled =",
      "  case",
      "    when (status2 & 0x20000000) <> 0 then Convert(bit, 1)",
      "    else Convert(bit, 0)",
      "  end",
  });
}

// DBCC USEROPTIONS returns the session's SET options as rows of option name and value.
Lines UserOptionsQuery() { return {"DBCC USEROPTIONS"}; }

// This one reads the collation through DatabasePropertyEx rather than from a sysdatabases row, but
// the name is still a literal and so still goes through EscapeLiteral.
Lines Collation2000Query(std::string_view bareName) {
  return {"select Collation = convert(sysname,DatabasePropertyEx('" + EscapeLiteral(bareName) + "', 'Collation'))"};
}

// Returns the cmptlevel of the database's row under the column name compatibility_level.
Lines CompatibilityLevelQuery(std::string_view bareName) {
  return FromSysDatabasesRow(bareName, {
      "select compatibility_level = cmptlevel",
  });
}

// The select has no alias, so the result column is unnamed and a reader must take it by position;
// the same holds for MachineNameQuery below.
Lines ServerCollationQuery() { return {"select convert(sysname, serverproperty(N'collation'))"}; }

Lines MachineNameQuery() { return {"select convert(sysname, serverproperty(N'MachineName'))"}; }

// The column is 1 when bit 4 of status is set. Its bracketed name holds a slash and spaces, so a
// reader must ask for it by exactly this text.
Lines Server7InfoQuery(std::string_view bareName) {
  return FromSysDatabasesRow(bareName, {
      "select [Select into/bulkcopy] =",
      "       case",
      "         when (status & 4) <> 0  then Convert(bit, 1)",
      "         else Convert(bit, 0)",
      "       end",
  });
}

Lines UserTypesBatch(int compatibilityLevel) {
  // Above compatibility level 70, the nvarchar columns of the temporary table take the current
  // database's collation instead of tempdb's. For example, level 80 gives "dt_basetype
  // nvarchar(128) COLLATE database_default NULL,". At 70 or below the line ends in " NULL," only.
  const std::string suffix = compatibilityLevel > 70 ? " COLLATE database_default NULL," : " NULL,";
  // #sphelptype gets one row per user-defined type (xusertype above 256) with its system base type
  // name, leaving out sysname and timestamp; the rule and default owner and name columns stay
  // NULL. #uddt then keeps the distinct type name and base type pairs, which ColumnsQuery uses to
  // swap a user type for its base type. set nocount on suppresses the insert's row count message.
  return {
      "declare @flags nvarchar(10)",
      "select @flags = 'uddt'",
      "create table #sphelptype (",
      "  dt_xusertype   int  NULL,",
      "  dt_basetype    nvarchar(128)" + suffix,
      "  dt_rul         int  NULL,",
      "  dt_def         int  NULL,",
      "",
      "  dt_rulowner    nvarchar(128)" + suffix,
      "  dt_rulname     nvarchar(128)" + suffix,
      "  dt_defowner    nvarchar(128)" + suffix,
      "  dt_defname     nvarchar(128)" + suffix,
      "  dt_flags       int  NULL",
      ")",
      "set nocount on",
      "insert #sphelptype (dt_xusertype, dt_basetype, dt_rul, dt_def, dt_flags)",
      "  select t.xusertype,",
      "  (select distinct b.name from dbo.systypes b where b.xtype = t.xtype and b.xusertype < 257 and b.name not in (N'sysname', N'timestamp')),",
      "  t.domain, t.tdefault, 0",
      "  from dbo.systypes t",
      "  where t.xusertype > 256",
      "",
      "set nocount off",
      "select distinct UserDataTypeName = t.name, basetypename = dt_basetype",
      "into #uddt",
      "from dbo.systypes t, #sphelptype s",
      "where t.xusertype > 256",
      "      and dt_xusertype = t.xusertype",
      "order by t.name",
  };
}
// Stores one row per key column of every index on user tables and views in #indexes. Statistics,
// auto-statistics and hypothetical indexes are left out through INDEXPROPERTY. [Primary],
// [UniqueConstraint] and [Pad] are status bits 2048, 4096 and 256 turned into bit columns. The
// names are converted to char(128), so they come back padded with trailing spaces. Both
// IndexesQuery and ColumnsQuery read this table, so this batch must run before either.
Lines IndexesBatch(std::string_view prefix) {
  // The prefix is copied into a std::string once, so it can be joined with + to the literals
  // below.
  const std::string p(prefix);
  return {
      "select f.groupname,",
      "       o.id,",
      "       o.xtype,",
      "       c.colid,",
      "       i.rows,",
      "       TABLE_NAME = Convert(char(128), o.name),",
      "       Owner = Convert(char(128), u.name),",
      "       INDEX_NAME = Convert(char(128), i.name),",
      "       [Primary] =",
      "       case",
      "         when ((i.status & 2048) <> 0) then Convert(bit, 1)",
      "         else                               Convert(bit, 0)",
      "       end,",
      "       [UniqueConstraint] =",
      "       case",
      "         when ((i.status & 4096) <> 0) then Convert(bit, 1)",
      "         else                               Convert(bit, 0)",
      "       end,",
      "       [Unique] =",
      "       case",
      "         when (INDEXPROPERTY(i.id, i.name, N'IsUnique') <> 0) then Convert(bit, 1)",
      "         else                               Convert(bit, 0)",
      "       end,",
      "       [Clustered] =",
      "       case",
      "         when (INDEXPROPERTY(i.id, i.name, N'IsClustered') <> 0) then Convert(bit, 1)",
      "         else                             Convert(bit, 0)",
      "       end,",
      "       [IsFulltextKey] =",
      "       case",
      "         when (INDEXPROPERTY(i.id, i.name, N'IsFulltextKey') <> 0) then Convert(bit, 1)",
      "         else                             Convert(bit, 0)",
      "       end,",
      "       [Pad] =",
      "       case",
      "         when ((i.status & 256) <> 0) then Convert(bit, 1)",
      "         else                              Convert(bit, 0)",
      "       end,",
      "       i.OrigFillFactor,",
      "       k.keyno,",
      "       COLUMN_NAME = Convert(char(128), c.name),",
      "       FullTextCatalogName = (select name from " + p + "sysfulltextcatalogs ft where ft.ftcatid = o.ftcatid)",
      "into #indexes",
      "from " + p + "sysobjects    o,",
      "     " + p + "sysindexes    i,",
      "     " + p + "sysindexkeys  k,",
      "     " + p + "syscolumns    c,",
      "     " + p + "sysusers      u,",
      "     " + p + "sysfilegroups f",
      "where i.id      = o.id             and",
      "      i.groupid = f.groupid        and",
      "      i.id      = k.id             and",
      "      i.indid   = k.indid          and",
      "      i.id      = c.id             and",
      "      k.colid   = c.colid          and",
      "      o.uid     = u.uid            and",
      "      INDEXPROPERTY(i.id, i.name, N'IsStatistics') <> 1 and",
      "      INDEXPROPERTY(i.id, i.name, N'IsAutoStatistics') <> 1 and",
      "      INDEXPROPERTY(i.id, i.name, N'IsHypothetical') <> 1 and",
      "      o.status >= 0                and",
      "      o.type in ('U', 'V')",
      "order by o.id, k.keyno",
  };
}
// Builds one query over every column of the objects whose sysobjects type equals typeCode,
// wrapping a derived table named big. SQL_TYPE_NAME replaces a user type by its base type through
// #uddt and falls back to TYPE_NAME. The #indexes join supplies PRIMARY_KEY, INDEX_NAME and
// OrigFillFactor for primary key columns. Rows sort by owner, table and ordinal position, so each
// object's columns arrive together and in order.
Lines ColumnsQuery(std::string_view prefix, std::string_view typeCode, int serverMajor) {
  const std::string p(prefix);
  // COMPUTED_TEXT finds the syscomments row whose number equals the column's colid, or gives ''
  // when there is none. COL_SEED and COL_INCREMENT call ident_seed and ident_incr on
  // '[owner].[table]' only for type names ending in 'identity', and are 0 for all other columns.
  Lines lines = {
      "select [SQL_TYPE_NAME] = Coalesce((select basetypename from #uddt u where big.[TYPE_NAME] = u.UserDataTypeName), big.[TYPE_NAME]),",
      "       [COMPUTED_TEXT] = Coalesce((select text from " + p + "syscomments cm where cm.id = big.TABLE_ID and big.colid = cm.number), ''),",
      "[COL_SEED]      =",
      "  case",
      "    when big.TYPE_NAME like '%identity' then (select ident_seed('[' + big.TABLE_OWNER + '].[' + big.TABLE_NAME + ']'))",
      "    else Convert(int, 0)",
      "  end,",
      "[COL_INCREMENT] =",
      "  case",
      "    when big.TYPE_NAME like '%identity' then (select ident_incr('[' + big.TABLE_OWNER + '].[' + big.TABLE_NAME + ']'))",
      "    else Convert(int, 0)",
      "  end,",
  };
  // Only tables ("U") get groupname, taken from sysindexes rows with indid 0, 1 or 255. The star
  // then needs a trailing comma, because groupname follows it.
  if (typeCode == "U") {
    lines.push_back("       *,");
    Append(lines, {
      "       groupname = (select distinct f.groupname",
      "                    from " + p + "sysfilegroups f,",
      "                         " + p + "sysindexes i",
      "                    where big.[TABLE_ID] = i.[id] and",
      "                          i.[groupid] = f.[groupid] and",
      "                          i.[indid] in (0, 1, 255))",
    });
  } else {
    // Here the star is the last item of the outer select, so it has no comma; a comma would leave
    // the list dangling before "from".
    lines.push_back("       *");
  }
  // In the inner select, TYPE_NAME is the systypes name for xusertype above 255 and the
  // spt_datatype_info name otherwise, collated to database_default above major version 7. For
  // numeric and decimal columns, LENGTH is the precision plus 2, so precision 10 gives 12.
  // ORDINAL_POSITION counts the columns with the same id and number up to this colid, so it runs
  // 1, 2, 3 even when colids have gaps. IS_NULLABLE takes 3 characters of 'NO YES' at
  // AllowsNull*3+1: for 0 that is 'NO ' trimmed to 'NO', and for 1 it is 'YES'.
  Lines tail = {
      "from",
      "(",
      "select",
      "  [TABLE_ID] = o.id,",
      "  o.status,",
      "  c.colid,",
      "  [TABLE_QUALIFIER] = convert(sysname, DB_NAME()),",
      "  [TABLE_OWNER] = convert(sysname, USER_NAME(o.uid)),",
      "  [TABLE_NAME] = convert(sysname, o.name),",
      "  [COLUMN_NAME] = convert(sysname, c.name),",
      "  d.[DATA_TYPE],",
      "  [TYPE_NAME] = convert (sysname,",
      "                           case",
      "                             when t.xusertype > 255 then t.name",
      std::string("                             else d.TYPE_NAME") + (serverMajor > 7 ? " collate database_default" : ""),
      "                           end),",
      "  [PRECISION] = convert(int,",
      "                          case",
      "                            when d.DATA_TYPE in (6,7) then d.data_precision",
      "                            else OdbcPrec(c.xtype,c.length,c.xprec)",
      "                          end),",
      "  [LENGTH] = convert(int,",
      "                       case",
      "                         when type_name(d.ss_dtype) IN ('numeric','decimal') then OdbcPrec(c.xtype,c.length,c.xprec)+2",
      "                         else isnull(d.length, c.length)",
      "                       end),",
      "  [SCALE] = convert(smallint, OdbcScale(c.xtype,c.xscale)),",
      "  d.[RADIX],",
      "  [NULLABLE] = convert(smallint, ColumnProperty (c.id, c.name, 'AllowsNull')),",
      "  [COLUMN_DEF] = text,",
      "  d.[SQL_DATA_TYPE],",
      "  d.[SQL_DATETIME_SUB],",
      "  [CHAR_OCTET_LENGTH] = isnull(d.length, c.length)+d.charbin,",
      "  [ORDINAL_POSITION] = convert(int, (select count(*)",
      "                                   from syscolumns sc",
      "                                   where sc.id     =  c.id",
      "                                   and sc.number =  c.number",
      "                                   and sc.colid  <= c.colid)),",
      "  [IS_NULLABLE] = convert(varchar(254), rtrim(substring('NO YES',(ColumnProperty (c.id, c.name, 'AllowsNull')*3)+1,3))),",
      "  [SS_DATA_TYPE] = c.type,",
      "  [PRIMARY_KEY] = Coalesce(i.keyno, 0),",
      "  [INDEX_NAME] = Coalesce(i.[INDEX_NAME], ''),",
      "  [OrigFillFactor] = Coalesce(i.[OrigFillFactor], 0),",
      "  [OBJECT_TYPE] = o.type,",
      "  [DEF_CONSTRAINT_NAME] = Coalesce((select o1.name",
      "                                    from sysobjects o1",
      "                                    where c.cdefault = o1.id and",
      "                                          ObjectProperty(o1.id, N'IsDefaultCnst') <> 0), ''),",
  };
  // Above major version 7 each column's collation and collationid are read, with '' and 0 for
  // NULL. Older servers get the same two columns as constants, so the result set has the same
  // shape on every version.
  if (serverMajor > 7) {
    tail.push_back("  [collation] = Coalesce(c.[collation], ''),");
    tail.push_back("  [collationid] = Coalesce(c.[collationid], 0),");
  } else {
    tail.push_back("  [collation] = '',");
    tail.push_back("  [collationid] = 0,");
  }
  // Order of assembly: computed columns, outer select list, inner select list, the collation pair,
  // then the rest of the inner select with its from and where.
  Append(lines, tail);
  // ftcatid is the last inner column, so it has no comma. The type-info rows a column joins are
  // narrowed by xtype, fixed length, ODBCVer (null or 2) and whether the column is an identity.
  // The outer joins keep columns with no default text and columns outside a primary key. Objects
  // of type P and FN are left out entirely; TF and if objects keep only their number-0 columns.
  Append(lines, {
      "  c.[typestat],",
      "  c.[colstat],",
      "  c.[iscomputed],",
      "  o.[ftcatid]",
      "from",
      "  " + p + "sysobjects o,",
      "  master.dbo.spt_datatype_info d,",
      "  " + p + "systypes t,",
      "  " + p + "syscolumns c",
      "  left outer join " + p + "syscomments m on c.cdefault = m.id and m.colid = 1",
      "  left outer join #indexes i on c.id = i.id and c.colid = i.colid and i.[Primary] = Convert(bit, 1)",
      "where o.id = c.id",
      "      and t.xtype = d.ss_dtype",
      "      and c.length = isnull(d.fixlen, c.length)",
      "      and (d.ODBCVer is null or d.ODBCVer = 2)",
      "      and (o.type not in ('P', 'FN', 'TF', 'if') or (o.type in ('TF', 'if') and c.number = 0))",
      "      and isnull(d.AUTO_INCREMENT,0) = isnull(ColumnProperty (c.id, c.name, 'IsIdentity'),0)",
      "      and c.xusertype = t.xusertype",
      "      and o.status >= 0",
      "      and o.type = '" + std::string(typeCode) + "'",
      ") big",
      "order by big.[TABLE_OWNER], big.[TABLE_NAME], big.[ORDINAL_POSITION]",
  });
  return lines;
}

// Reads #indexes back in this order: table, owner, the primary index first, clustered before
// nonclustered, then index name and key position. Each index's key columns are therefore
// consecutive and in key order.
Lines IndexesQuery() { return {"select *", "from #indexes", "order by TABLE_NAME, Owner, [Primary] desc, [Clustered] desc, INDEX_NAME, keyno"}; }

// One row per column pair of each foreign key. PKTable and POwner name the referenced table,
// FKTable and FOwner the referencing one, and fkey and rkey the paired column names. Sorting by
// referencing table, key name and keyno makes a two-column key give two consecutive rows, with
// keyno 1 and 2.
Lines ForeignKeysQuery(std::string_view prefix) {
  const std::string p(prefix);
  return {
      "select PKTable = tr.name,",
      "       POwner = user_name(tr.uid),",
      "       FKTable = tf.name,",
      "       FOwner = user_name(tf.uid),",
      "       Name = kf.name,",
      "       fkey = fc.name,",
      "       rkey = rc.name,",
      "       fk.keyno,",
      "       IsDeleteCascade = Convert(bit, OBJECTPROPERTY(fk.constid, N'CnstIsDeleteCascade')),",
      "       IsUpdateCascade = Convert(bit, OBJECTPROPERTY(fk.constid, N'CnstIsUpdateCascade')),",
      "       IsNotRepl       = Convert(bit, OBJECTPROPERTY(fk.constid, N'CnstIsNotRepl')),",
      "       IsNotTrusted    = Convert(bit, OBJECTPROPERTY(fk.constid, N'CnstIsNotTrusted')),",
      "       IsClustKey      = Convert(bit, OBJECTPROPERTY(fk.constid, N'IsClustKey'))",
      "from " + p + "sysforeignkeys fk,",
      "     " + p + "sysobjects kf,",
      "     " + p + "sysobjects tf,",
      "     " + p + "sysobjects tr,",
      "     " + p + "syscolumns fc,",
      "     " + p + "syscolumns rc",
      "where fk.constid = kf.id and",
      "      fk.fkeyid = tf.id and",
      "      fk.rkeyid = tr.id and",
      "      fk.rkey = rc.colid and",
      "      fk.rkeyid = rc.id and",
      "      fk.fkey = fc.colid and",
      "      fk.fkeyid = fc.id",
      "order by tf.name, kf.name, fk.keyno",
  };
}
// Creates #triggers and selects from it in the same batch. A trigger's text spans syscomments
// rows, each converted to varchar(4000). Sorting by parent table, trigger name, status and colid
// keeps one trigger's text pieces consecutive and in order for joining. The trigger's owner and
// its table's owner come from two separate sysusers joins.
Lines TriggersQuery(std::string_view prefix) {
  const std::string p(prefix);
  return {
      "select TriggerText = Convert(varchar(4000), c.text),",
      "       TriggerName = tr.name,",
      "       Owner = u.name,",
      "       dbParentName = tb.name,",
      "       TableOwner = ut.name,",
      "       tr.base_schema_ver,",
      "       tr.crdate,",
      "       c.encrypted,",
      "       Status = tr.status,",
      "       c.colid",
      "into #triggers",
      "from   " + p + "syscomments c,",
      "       " + p + "sysobjects tr,",
      "       " + p + "sysobjects tb,",
      "       " + p + "sysusers u,",
      "       " + p + "sysusers ut",
      "where  tr.id         = c.id  and",
      "       tr.type       = 'TR'  and",
      "       tr.parent_obj = tb.id and",
      "       tr.uid        = u.uid and",
      "       tb.uid        = ut.uid",
      "select * from #triggers",
      "order by dbParentName, TriggerName, Status, colid",
  };
}
// Takes only constraints of type 'C'. A constraint's text can span several syscomments rows, which
// sort by colid within table and constraint name so they can be joined in order.
Lines ConstraintsQuery(std::string_view prefix) {
  const std::string p(prefix);
  return {
      "select ConstraintName = con.name,",
      "       ConstraintType = con.type,",
      "       Owner = u.name,",
      "       TableName = t.name,",
      "       ConstraintText = Convert(varchar(4000), comm.text)",
      "from " + p + "sysobjects con,",
      "     " + p + "sysobjects t,",
      "     " + p + "syscomments comm,",
      "     " + p + "sysusers u",
      "where con.parent_obj = t.id and",
      "      comm.id = con.id and",
      "      con.uid = u.uid and",
      "      con.type = 'C'",
      "order by t.name, con.name, comm.colid",
  };
}
// Fills #vp with the text rows of every object of typeCode that is not owned by
// INFORMATION_SCHEMA, and returns no rows. MaxNumber gives every row the object's highest
// syscomments number. IsSchemaBound is 1 only when OBJECTPROPERTY returns exactly 1.
Lines ProceduresAndViewsBatch(std::string_view prefix, std::string_view typeCode) {
  const std::string p(prefix);
  return {
      "select Text = Convert(varchar(4000), c.text),",
      "       o.base_schema_ver,",
      "       o.crdate,",
      "       c.encrypted,",
      "       Name = o.name,",
      "       Owner = u.name,",
      "       c.colid,",
      "       c.number,",
      "       MaxNumber = (select Max(number) ",
      "                    from " + p + "syscomments c1",
      "                    where c1.id = c.id),",
      "       Status = o.status,",
      "       IsSchemaBound =",
      "       case",
      "         when OBJECTPROPERTY(o.id, 'IsSchemaBound') = 1 then Convert(bit, 1)",
      "         else                                                  Convert(bit, 0)",
      "       end",
      "into #vp",
      "from   " + p + "syscomments c,",
      "       " + p + "sysobjects o,",
      "       " + p + "sysusers u",
      "where  o.id = c.id  and",
      "       o.uid = u.uid and",
      "       u.name <> 'INFORMATION_SCHEMA' and",
      "       o.status >= 0                    and",
      "       o.type = '" + std::string(typeCode) + "'",
  };
}
// The sort groups rows by object, then by numbered group, then by text piece. For example, number
// 1 colid 1 and 2 come before number 2 colid 1.
Lines ProceduresAndViewsQuery() { return {"select *", "from #vp", "order by Name, Owner, number, colid"}; }

// Rules are sysobjects rows of type 'R'. Their text rows sort by rule name, then colid, so each
// rule's pieces join in order.
Lines RulesQuery(std::string_view prefix) {
  const std::string p(prefix);
  return {
      "select RuleName = r.name,",
      "       RuleOwner = u.name,",
      "       Text = Convert(varchar(4000), com.text),",
      "       r.base_schema_ver,",
      "       r.crdate,",
      "       com.encrypted",
      "from " + p + "sysobjects r,",
      "     " + p + "syscomments com,",
      "     " + p + "sysusers u",
      "where com.id = r.id and",
      "      r.uid = u.uid and",
      "      r.type = 'R'",
      "order by r.name, com.colid",
  };
}
// syscolumns.domain holds the id of the rule bound to the column. Only columns of type 'U' tables
// are listed, and the sort keeps each rule's bindings together.
Lines RuleBindingsQuery(std::string_view prefix) {
  const std::string p(prefix);
  return {
      "select RuleName = r.name,",
      "       RuleOwner = ur.name,",
      "       ColumnName = col.name,",
      "       TableName = t.name,",
      "       TableOwner = ut.name",
      "from " + p + "syscolumns col,",
      "     " + p + "sysobjects r,",
      "     " + p + "sysobjects t,",
      "     " + p + "sysusers ur,",
      "     " + p + "sysusers ut",
      "where col.domain = r.id and",
      "      col.id = t.id and",
      "      r.type = 'R' and",
      "      r.uid = ur.uid and",
      "      t.uid = ut.uid and",
      "      t.type = 'U'",
      "order by r.name, t.name, col.name",
  };
}
// Copies the text rows of every FN, TF and IF object into #functions, with the object and owner
// ids. FunctionsQuery adds the names later, and this batch returns nothing.
Lines FunctionsBatch(std::string_view prefix) {
  const std::string p(prefix);
  return {
      "select o.id,",
      "       o.uid,",
      "       c.colid,",
      "       o.base_schema_ver,",
      "       o.crdate,",
      "       c.encrypted,",
      "       Text = Convert(varchar(4000), c.text),",
      "       IsSchemaBound =",
      "       case",
      "         when OBJECTPROPERTY(o.id, 'IsSchemaBound') = 1 then Convert(bit, 1)",
      "         else                                                  Convert(bit, 0)",
      "       end",
      "into #functions",
      "from " + p + "sysobjects o,",
      "     " + p + "syscomments c",
      "where o.id = c.id and",
      "      o.type in ('FN', 'TF', 'IF')",
  };
}
// Sorting by object id, then colid, keeps one function's text rows consecutive even when two
// owners have functions of the same name.
Lines FunctionsQuery(std::string_view prefix) {
  const std::string p(prefix);
  return {
      "select FunctionName = o.name,",
      "       f.base_schema_ver,",
      "       f.crdate,",
      "       f.encrypted,",
      "       Owner = u.name,",
      "       f.Text,",
      "       f.IsSchemaBound",
      "from " + p + "sysobjects o,",
      "     " + p + "sysusers u,",
      "     #functions f",
      "where o.id = f.id and",
      "      f.uid = u.uid",
      "order by f.id, f.colid",
  };
}
// The procedure call is prefixed like the system tables; the 'uddt' argument asks for the
// user-defined types.
Lines UserTypesQuery(std::string_view prefix) { return {std::string(prefix) + "sp_MShelptype null, 'uddt'"}; }

// Lists each object column typed by a user-defined type (xusertype above 256 and different from
// xtype), with the object's and the type's owners. Sorting by type name makes each type's usages
// consecutive.
Lines TypeUsageQuery(std::string_view prefix, int ownLevel) {
  const std::string p(prefix);
  Lines lines = {
      "select ObjectName = o.name, ObjectOwner = uv.name, o.xtype, UDTName = t.name, TypeOwner = ut.name",
      "from " + p + "systypes t,",
      "     " + p + "syscolumns c,",
      "     " + p + "sysobjects o,",
      "     " + p + "sysusers uv,",
      "     " + p + "sysusers ut",
      "where o.id = c.id and",
      "      t.xusertype = c.xusertype and",
      "      o.uid     = uv.uid        and",
      "      t.uid     = ut.uid        and",
  };
  // Only at level 70 is the sysname type excluded. The line ends in "and" because more conditions
  // follow.
  if (ownLevel == 70) lines.push_back("      t.name   <> 'sysname'     and");
  Append(lines, {
      "      t.xtype  <> t.xusertype and",
      "      t.xusertype > 256",
      "order by t.name",
  });
  return lines;
}

// Defaults are found by ObjectProperty IsDefault, not by a type code. Their text rows sort by
// name, then colid, so each default's text joins in order.
Lines DefaultsQuery(std::string_view prefix) {
  const std::string p(prefix);
  return {
      "select DefaultName = d.name,",
      "       DefaultOwner = u.name,",
      "       Text = Convert(varchar(4000), com.text),",
      "       d.base_schema_ver,",
      "       d.crdate,",
      "       com.encrypted",
      "from " + p + "sysobjects d,",
      "     " + p + "syscomments com,",
      "     " + p + "sysusers u",
      "where com.id = d.id and",
      "      d.uid = u.uid and",
      "      ObjectProperty(d.id, N'IsDefault') <> 0",
      "order by d.name, com.colid",
  };
}
// Lists columns of user tables whose cdefault is an object with IsDefault set. ColumnsQuery tests
// IsDefaultCnst instead to name default constraints.
Lines DefaultBindingsQuery(std::string_view prefix) {
  const std::string p(prefix);
  return {
      "select DefaultName = r.name,",
      "       DefaultOwner = ur.name,",
      "       ColumnName = col.name,",
      "       TableName = t.name,",
      "       TableOwner = ut.name",
      "from " + p + "syscolumns col,",
      "     " + p + "sysobjects r,",
      "     " + p + "sysobjects t,",
      "     " + p + "sysusers ur,",
      "     " + p + "sysusers ut",
      "where col.cdefault = r.id and",
      "      ObjectProperty(col.cdefault, N'IsDefault') <> 0 and",
      "      col.id = t.id and",
      "      r.uid = ur.uid and",
      "      t.uid = ut.uid and",
      "      t.type = 'U'",
      "order by r.name, t.name, col.name",
  };
}
// Pairs each V, TF or IF object with the U, V, TF or IF objects it depends on, as recorded in
// sysdepends. distinct collapses repeated pairs. There is no order by, so rows come in the
// server's order.
Lines SchemaBindingsQuery(std::string_view prefix) {
  const std::string p(prefix);
  return {
      "select distinct",
      "       IsSchemaBound = Convert(bit, ObjectProperty (object_id(o1.name),  'IsSchemaBound')),",
      "       ObjectName = o1.name,",
      "       ObjectOwner = u1.name,",
      "       DependOnObjectName = o2.name,",
      "       DependOnObjectOwner = u2.name",
      "from " + p + "sysdepends d,",
      "     " + p + "sysobjects o1,",
      "     " + p + "sysobjects o2,",
      "     " + p + "sysusers u1,",
      "     " + p + "sysusers u2",
      "where d.id = o1.id and",
      "      d.depid = o2.id and",
      "      o1.uid = u1.uid and",
      "      o2.uid = u2.uid and",
      "      o1.status >= 0 and",
      "      o2.xtype in ('U', 'V', 'TF', 'IF') and",
      "      o1.xtype in ('V', 'TF', 'IF') and",
      "      u1.name <> 'INFORMATION_SCHEMA'",
  };
}
// The *= outer join keeps a file group that has no files as one row with NULL file columns.
// PercentageGrowth is 1 when bit 0x100000 of the file status is set. Rows sort by group, then file
// name, so each group's files are consecutive.
Lines FileGroupsQuery(std::string_view prefix) {
  const std::string p(prefix);
  return {
      "select s.groupname,",
      "       f.name,",
      "       f.filename,",
      "       f.size,",
      "       f.maxsize,",
      "       f.growth,",
      "       PercentageGrowth =",
      "       case",
      "         when (f.status & 0x100000) <> 0 then Convert(bit, 1)",
      "         else                                 Convert(bit, 0)",
      "       end",
      "from " + p + "sysfilegroups s,",
      "     " + p + "sysfiles f",
      "where s.groupid *= f.groupid",
      "order by s.groupname, f.name",
  };
}
// Returns every column of sysfulltextcatalogs, unsorted.
Lines FullTextCatalogsQuery(std::string_view prefix) { return {"select * from " + std::string(prefix) + "sysfulltextcatalogs"}; }

// Lists users with islogin = 1. The outer join on sid keeps a user with no matching login, with
// LoginName NULL. HiRoles and LoRoles convert the first and second bytes of roles to int.
// OwnsObjects is 1 when any sysobjects row has the user's uid.
Lines UsersQuery(std::string_view prefix) {
  const std::string p(prefix);
  return {
      "select u.isntname,",
      "       u.roles,",
      "       HiRoles = Convert(int, SubString(roles, 1, 1)),",
      "       LoRoles = Convert(int, SubString(roles, 2, 1)),",
      "       Name = u.name,",
      "       LoginName = l.name,",
      "       MemberSID = u.sid,",
      "       OwnsObjects =",
      "         case",
      "           when exists (select 0",
      "                        from " + p + "sysobjects o",
      "                        where o.uid = u.uid) then Convert(bit, 1)",
      "           else Convert(bit, 0)",
      "         end",
      "from " + p + "sysusers u,",
      "     [master].[dbo].syslogins l",
      "where u.sid *= l.sid and",
      "      u.islogin = 1",
      "order by u.name",
  };
}
// The database name goes into the statement exactly as given.
Lines UseDatabaseStatement(std::string_view databaseName) { return {"use " + std::string(databaseName)}; }

Lines CurrentUserQuery() { return {"select current_user"}; }

Lines ServerRoleMembersQuery() { return {"exec sp_helpsrvrolemember"}; }

// Lists sysprotects rows on objects not of type 'S' and not owned by INFORMATION_SCHEMA, giving
// action and protecttype as text through the CASE lists; a code not listed gives NULL. ColumnName
// tests bit colid % 8 of byte colid/8 + 1 in p.columns: colid 10 gives byte 2 and mask Power(2, 2)
// = 4. Rows sort by grantee, then column name.
Lines PermissionsQuery(std::string_view prefix) {
  const std::string p(prefix);
  return {
      "select ObjectName = o.name,",
      "       ObjectOwner = uo.name,",
      "       o.type,",
      "       Action =",
      "       case",
      "         when p.action = 26  then Convert(char(16), 'REFERENCES')",
      "         when p.action = 193 then Convert(char(16), 'SELECT')",
      "         when p.action = 195 then Convert(char(16), 'INSERT')",
      "         when p.action = 196 then Convert(char(16), 'DELETE')",
      "         when p.action = 197 then Convert(char(16), 'UPDATE')",
      "         when p.action = 198 then Convert(char(16), 'CREATE TABLE')",
      "         when p.action = 203 then Convert(char(16), 'CREATE DATABASE')",
      "         when p.action = 207 then Convert(char(16), 'CREATE VIEW')",
      "         when p.action = 222 then Convert(char(16), 'CREATE PROCEDURE')",
      "         when p.action = 224 then Convert(char(16), 'EXECUTE')",
      "         when p.action = 228 then Convert(char(16), 'BACKUP DATABASE')",
      "         when p.action = 233 then Convert(char(16), 'CREATE DEFAULT')",
      "         when p.action = 235 then Convert(char(16), 'BACKUP LOG')",
      "         when p.action = 236 then Convert(char(16), 'CREATE RULE')",
      "       end,",
      "       ProtectType =",
      "       case",
      "         when protecttype = 204 then Convert(char(13), 'GRANT_W_GRANT')",
      "         when protecttype = 205 then Convert(char(13), 'GRANT')",
      "         when protecttype = 206 then Convert(char(13), 'DENY')",
      "       end,",
      "       SecurityAccount = u.name,",
      "       GrantorName = ug.name,",
      "       ColumnName = c.name",
      "from " + p + "sysprotects p,",
      "     " + p + "sysusers u,",
      "     " + p + "sysusers ug,",
      "     " + p + "sysusers uo,",
      "     " + p + "sysobjects o,",
      "     " + p + "syscolumns c",
      "where p.uid = u.uid and",
      "      p.grantor = ug.uid and",
      "      o.uid = uo.uid and",
      "      p.id = o.id and",
      "      p.id *= c.id and",
      "      (SubString(p.columns, c.colid/8 + 1, 1) & Power(2, c.colid % 8) <> 0) and",
      "      p.id in (select distinct id from " + p + "syspermissions) and",
      "      o.status >= 0 and",
      "      o.type <> 'S' and",
      "      uo.name <> 'INFORMATION_SCHEMA'",
      "order by u.name, c.name",
  };
}
// Turns each sysproperties row into a level0, level1 and level2 type and name. A type 1 property
// belongs to a TYPE named from systypes; every other type has a USER level0. level1type follows
// the object's xtype, but for triggers and check constraints it follows the parent object's xtype;
// level1name is the parent's name whenever parent_obj is set.
Lines ExtendedPropertiesQuery(std::string_view prefix) {
  const std::string p(prefix);
  // level2type is COLUMN, PARAMETER or INDEX for property types 4, 5 and 6, and otherwise
  // CONSTRAINT or TRIGGER by xtype. Column names come from syscolumns with offset <> 0 for
  // non-views and offset = 0 for views and parameters. The outer joins keep properties that have
  // no object or index, and rows come sorted by p.type descending.
  return {
      "select p.name,",
      "       value = Convert(varchar(8000), p.value),",
      "       level0type =",
      "         case",
      "           when p.type = 1 then 'TYPE'",
      "           else 'USER'",
      "         end,",
      "       level0name =",
      "         case",
      "           when p.type = 1 then (select t.name",
      "                                 from " + p + "sysusers u,",
      "                                      " + p + "systypes t",
      "                                      where t.xusertype = p.smallid and",
      "                                            u.uid = t.uid)",
      "           when p.type = 2 then USER_NAME(p.smallid)",
      "           when p.type = 6 then USER_NAME(o.uid)",
      "           else USER_NAME(o.uid)",
      "         end,",
      "       level1type =",
      "         case",
      "           when o.xtype = 'U' then 'TABLE'",
      "           when o.xtype = 'V' then 'VIEW'",
      "           when o.xtype = 'TR' then",
      "             case (select parent.xtype from " + p + "sysobjects parent where o.parent_obj = parent.id)",
      "               when 'U' then 'TABLE'",
      "               when 'V' then 'VIEW'",
      "               else NULL",
      "             end",
      "           when o.xtype = 'C' then",
      "             case (select parent.xtype from " + p + "sysobjects parent where o.parent_obj = parent.id)",
      "               when 'U' then 'TABLE'",
      "               when 'FN' then 'FUNCTION'",
      "               when 'TF' then 'FUNCTION'",
      "               else NULL",
      "             end",
      "           when o.xtype = 'F' then 'TABLE'",
      "           when o.xtype = 'P' then 'PROCEDURE'",
      "           when o.xtype = 'R' then 'RULE'",
      "           when o.xtype = 'D' then 'DEFAULT'",
      "           when o.xtype in ('FN', 'TF') then 'FUNCTION'",
      "           else NULL",
      "         end,",
      "       level1name =",
      "         case",
      "           when o.parent_obj <> 0 then (select parent.name from " + p + "sysobjects parent where o.parent_obj = parent.id)",
      "           else o.name",
      "         end,",
      "       level2type =",
      "         case",
      "           when p.type = 4 then 'COLUMN'",
      "           when p.type = 5 then 'PARAMETER'",
      "           when p.type = 6 then 'INDEX'",
      "           when o.xtype in ('C', 'F') then 'CONSTRAINT'",
      "           when o.xtype = 'TR' then 'TRIGGER'",
      "           else NULL",
      "         end,",
      "       level2name =",
      "         case",
      "           when p.type = 4 and o.xtype <> 'V' then (select top 1 c.name from " + p + "syscolumns c where c.id = p.id and c.colid = p.smallid and c.offset <> 0 ) -- COLUMN",
      "           when p.type = 4 and o.xtype = 'V' then (select top 1 c.name from " + p + "syscolumns c where c.id = p.id and c.colid = p.smallid and c.offset = 0 ) -- COLUMN",
      "           when p.type = 5 then (select top 1 c.name from " + p + "syscolumns c where c.id = p.id and c.colid = p.smallid and c.offset  = 0 ) -- PARAMETER",
      "           when p.type = 6 then i.name",
      "           when o.xtype in ('C', 'F', 'TR') then o.name",
      "           else NULL",
      "         end",
      "from " + p + "sysproperties p,",
      "     " + p + "sysindexes i,",
      "     " + p + "sysobjects o",
      "where p.id *= o.id and",
      "      p.id *= i.id and",
      "      p.smallid *= i.indid",
      "order by p.type desc",
  };
}
// Builds a guarded drop: name "vp" gives a batch that tests object_id('tempdb..[#vp]') and drops
// [#vp] only when found, so it can run even when the table was never created. Each line ends in CR
// LF.
std::string DropTempTableStatement(std::string_view name) {
  // The # is placed inside the brackets, and the same quoted form is used in both the object_id
  // literal and the drop.
  const std::string quoted = "[#" + std::string(name) + "]";
  return "if exists (select *\r\n"
         "           from tempdb..sysobjects\r\n"
         "           where id = object_id('tempdb.." + quoted + "'))\r\n"
         "   drop table " + quoted + "\r\n";
}

}  // namespace dbv::queries
