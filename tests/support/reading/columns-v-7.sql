select [SQL_TYPE_NAME] = Coalesce((select basetypename from #uddt u where big.[TYPE_NAME] = u.UserDataTypeName), big.[TYPE_NAME]),
       [COMPUTED_TEXT] = Coalesce((select text from [shop].[dbo].syscomments cm where cm.id = big.TABLE_ID and big.colid = cm.number), ''),
[COL_SEED]      =
  case
    when big.TYPE_NAME like '%identity' then (select ident_seed('[' + big.TABLE_OWNER + '].[' + big.TABLE_NAME + ']'))
    else Convert(int, 0)
  end,
[COL_INCREMENT] =
  case
    when big.TYPE_NAME like '%identity' then (select ident_incr('[' + big.TABLE_OWNER + '].[' + big.TABLE_NAME + ']'))
    else Convert(int, 0)
  end,
       *
from
(
select
  [TABLE_ID] = o.id,
  o.status,
  c.colid,
  [TABLE_QUALIFIER] = convert(sysname, DB_NAME()),
  [TABLE_OWNER] = convert(sysname, USER_NAME(o.uid)),
  [TABLE_NAME] = convert(sysname, o.name),
  [COLUMN_NAME] = convert(sysname, c.name),
  d.[DATA_TYPE],
  [TYPE_NAME] = convert (sysname,
                           case
                             when t.xusertype > 255 then t.name
                             else d.TYPE_NAME
                           end),
  [PRECISION] = convert(int,
                          case
                            when d.DATA_TYPE in (6,7) then d.data_precision
                            else OdbcPrec(c.xtype,c.length,c.xprec)
                          end),
  [LENGTH] = convert(int,
                       case
                         when type_name(d.ss_dtype) IN ('numeric','decimal') then OdbcPrec(c.xtype,c.length,c.xprec)+2
                         else isnull(d.length, c.length)
                       end),
  [SCALE] = convert(smallint, OdbcScale(c.xtype,c.xscale)),
  d.[RADIX],
  [NULLABLE] = convert(smallint, ColumnProperty (c.id, c.name, 'AllowsNull')),
  [COLUMN_DEF] = text,
  d.[SQL_DATA_TYPE],
  d.[SQL_DATETIME_SUB],
  [CHAR_OCTET_LENGTH] = isnull(d.length, c.length)+d.charbin,
  [ORDINAL_POSITION] = convert(int, (select count(*)
                                   from syscolumns sc
                                   where sc.id     =  c.id
                                   and sc.number =  c.number
                                   and sc.colid  <= c.colid)),
  [IS_NULLABLE] = convert(varchar(254), rtrim(substring('NO YES',(ColumnProperty (c.id, c.name, 'AllowsNull')*3)+1,3))),
  [SS_DATA_TYPE] = c.type,
  [PRIMARY_KEY] = Coalesce(i.keyno, 0),
  [INDEX_NAME] = Coalesce(i.[INDEX_NAME], ''),
  [OrigFillFactor] = Coalesce(i.[OrigFillFactor], 0),
  [OBJECT_TYPE] = o.type,
  [DEF_CONSTRAINT_NAME] = Coalesce((select o1.name
                                    from sysobjects o1
                                    where c.cdefault = o1.id and
                                          ObjectProperty(o1.id, N'IsDefaultCnst') <> 0), ''),
  [collation] = '',
  [collationid] = 0,
  c.[typestat],
  c.[colstat],
  c.[iscomputed],
  o.[ftcatid]
from
  [shop].[dbo].sysobjects o,
  master.dbo.spt_datatype_info d,
  [shop].[dbo].systypes t,
  [shop].[dbo].syscolumns c
  left outer join [shop].[dbo].syscomments m on c.cdefault = m.id and m.colid = 1
  left outer join #indexes i on c.id = i.id and c.colid = i.colid and i.[Primary] = Convert(bit, 1)
where o.id = c.id
      and t.xtype = d.ss_dtype
      and c.length = isnull(d.fixlen, c.length)
      and (d.ODBCVer is null or d.ODBCVer = 2)
      and (o.type not in ('P', 'FN', 'TF', 'if') or (o.type in ('TF', 'if') and c.number = 0))
      and isnull(d.AUTO_INCREMENT,0) = isnull(ColumnProperty (c.id, c.name, 'IsIdentity'),0)
      and c.xusertype = t.xusertype
      and o.status >= 0
      and o.type = 'V'
) big
order by big.[TABLE_OWNER], big.[TABLE_NAME], big.[ORDINAL_POSITION]